/*
 * Parses a page's bytes into a libxml2 tree and answers lookups on it by element id. parse walks
 * the tree once and fills the id table; textOf and formOf start from that table, and formOf walks
 * the form's subtree again to copy its controls into plain fields. The table holds bare node
 * pointers into the tree that Doc owns, so they stay valid just as long as the page object.
 */
#include "draws/HtmlPage.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

namespace tovak::draws {

struct HtmlPage::Doc {
  htmlDocPtr doc = nullptr;
  ~Doc() {
    if (doc) xmlFreeDoc(doc);
  }
};

namespace {

// libxml2 hands back an allocated copy, so it is freed here. A missing attribute and an empty one
// both give an empty text; callers ask hasProp where the two differ.
QString prop(xmlNodePtr n, const char* name) {
  xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
  if (!v) return {};
  QString out = QString::fromUtf8(reinterpret_cast<const char*>(v));
  xmlFree(v);
  return out;
}

bool hasProp(xmlNodePtr n, const char* name) {
  return xmlHasProp(n, reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

QString content(xmlNodePtr n) {
  xmlChar* v = xmlNodeGetContent(n);
  if (!v) return {};
  QString out = QString::fromUtf8(reinterpret_cast<const char*>(v));
  xmlFree(v);
  return out;
}

bool isElement(xmlNodePtr n, const char* tag) {
  return n->type == XML_ELEMENT_NODE && xmlStrcasecmp(n->name, reinterpret_cast<const xmlChar*>(tag)) == 0;
}

// Visits n, its later siblings and all their descendants in document order. A null n visits
// nothing, so an element without children needs no check.
template <class F>
void walk(xmlNodePtr n, F&& visit) {
  for (; n; n = n->next) {
    if (n->type == XML_ELEMENT_NODE) {
      visit(n);
      walk(n->children, visit);
    }
  }
}

void addControl(xmlNodePtr n, std::vector<FormField>& out) {
  FormField f;
  f.id = prop(n, "id");
  f.name = prop(n, "name");
  if (isElement(n, "input")) {
    const QString type = prop(n, "type").toLower();
    f.value = prop(n, "value");
    if (type == QLatin1String("checkbox") || type == QLatin1String("radio")) {
      // A ticked box without a value attribute is sent as "on", while value="" stays empty.
      f.kind = FormField::Check;
      f.checked = hasProp(n, "checked");
      if (!hasProp(n, "value")) f.value = QStringLiteral("on");
    } else if (type == QLatin1String("submit") || type == QLatin1String("image") || type == QLatin1String("button") ||
               type == QLatin1String("reset")) {
      f.kind = FormField::Submit;
    }
  } else if (isElement(n, "button")) {
    f.kind = FormField::Submit;
    f.value = prop(n, "value");
  } else if (isElement(n, "select")) {
    // The first option marked selected wins, else the first option, else an empty text: with
    // options 1, 2 (selected) and 3 the value is 2.
    std::optional<QString> first, chosen;
    walk(n->children, [&](xmlNodePtr o) {
      if (!isElement(o, "option")) return;
      const QString v = hasProp(o, "value") ? prop(o, "value") : content(o).trimmed();
      if (!first) first = v;
      if (!chosen && hasProp(o, "selected")) chosen = v;
    });
    f.value = chosen.value_or(first.value_or(QString()));
  } else {  // textarea
    f.value = content(n);
  }
  out.push_back(std::move(f));
}

}  // namespace

// Defined here because destroying doc_ needs the complete Doc type.
HtmlPage::~HtmlPage() = default;

std::unique_ptr<HtmlPage> HtmlPage::parse(const QByteArray& html, const QUrl& address, const QString& encoding) {
  const QByteArray enc = encoding.toLatin1();
  htmlDocPtr doc = htmlReadMemory(html.constData(), static_cast<int>(html.size()),
                                  address.toString().toUtf8().constData(), enc.isEmpty() ? nullptr : enc.constData(),
                                  HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
  if (!doc) return nullptr;
  std::unique_ptr<HtmlPage> page(new HtmlPage);
  page->doc_ = std::make_unique<Doc>();
  page->doc_->doc = doc;
  page->address_ = address;
  walk(xmlDocGetRootElement(doc), [&](xmlNodePtr n) {
    const QString id = prop(n, "id");
    // With a repeated id the first element in document order is kept.
    if (!id.isEmpty() && !page->ids_.contains(id)) page->ids_.insert(id, n);
  });
  return page;
}

std::optional<QString> HtmlPage::textOf(const QString& id) const {
  const auto it = ids_.constFind(id);
  if (it == ids_.constEnd()) return std::nullopt;
  return content(static_cast<xmlNodePtr>(*it)).trimmed();
}

std::optional<HtmlForm> HtmlPage::formOf(const QString& id) const {
  const auto it = ids_.constFind(id);
  if (it == ids_.constEnd()) return std::nullopt;
  // Climbs from the element itself towards the root; outside any form it runs out of parents and
  // ends at null.
  xmlNodePtr form = static_cast<xmlNodePtr>(*it);
  while (form && !isElement(form, "form")) form = form->parent;
  if (!form || form->type != XML_ELEMENT_NODE) return std::nullopt;
  HtmlForm out;
  const QString action = prop(form, "action");
  // A form without an action goes back to the page's own address.
  out.action = action.isEmpty() ? address_ : address_.resolved(QUrl(action));
  if (hasProp(form, "method")) out.method = prop(form, "method").toLower();
  walk(form->children, [&](xmlNodePtr n) {
    if (isElement(n, "input") || isElement(n, "select") || isElement(n, "textarea") || isElement(n, "button"))
      addControl(n, out.fields);
  });
  return out;
}

QString HtmlPage::text() const { return content(xmlDocGetRootElement(doc_->doc)).trimmed(); }

}  // namespace tovak::draws
