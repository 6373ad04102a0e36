#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

namespace tovak::draws {

// One control of a form as a browser would send it.
struct FormField {
  QString id;
  QString name;
  QString value;
  enum Kind { Value, Check, Submit } kind = Value;
  bool checked = false;  // Check: ticked; Submit: the button that sends the form
};

struct HtmlForm {
  QUrl action;  // resolved against the page address
  QString method = QStringLiteral("get");
  std::vector<FormField> fields;  // in document order
};

// A page read by libxml2's HTML parser, looked up by element id.
class HtmlPage {
 public:
  ~HtmlPage();
  HtmlPage(const HtmlPage&) = delete;
  HtmlPage& operator=(const HtmlPage&) = delete;

  // encoding: the answer's charset, or empty to let the page's own declaration decide.
  // nullptr when the text cannot be parsed at all.
  static std::unique_ptr<HtmlPage> parse(const QByteArray& html, const QUrl& address, const QString& encoding = {});

  bool hasId(const QString& id) const { return ids_.contains(id); }
  // The element's text content with surrounding blanks removed; nullopt when no element
  // has the id.
  std::optional<QString> textOf(const QString& id) const;
  // The form that holds the element with the id.
  std::optional<HtmlForm> formOf(const QString& id) const;
  // The whole document's text, for showing the page.
  QString text() const;

 private:
  HtmlPage() = default;
  struct Doc;
  std::unique_ptr<Doc> doc_;
  QHash<QString, void*> ids_;  // first element of each id
  QUrl address_;
};

}  // namespace tovak::draws
