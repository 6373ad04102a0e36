/*
 * Imports a range of months over the network, one request at a time. start fetches the page;
 * answered then posts its form for the first month, and each later answer is read, stored and
 * followed by the next month's request. reply_ is the request under way and lastPage_ supplies the
 * form for the next one. Each month is stored before the next is asked for, so a later failure
 * leaves the earlier months in place.
 */
#include "draws/ResultsRun.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace tovak::draws {
namespace {
// The charset the answer names in its Content-Type, or empty.
QString charsetOf(QNetworkReply* reply) {
  // For a type such as text/html; charset="utf-8" this gives utf-8. An empty result lets the
  // page's own declaration decide.
  const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
  for (const QString& part : type.split(QLatin1Char(';'))) {
    const QString p = part.trimmed();
    if (p.startsWith(QLatin1String("charset="), Qt::CaseInsensitive))
      return p.mid(8).remove(QLatin1Char('"')).trimmed();
  }
  return {};
}
}  // namespace

ResultsRun::ResultsRun(db::Database& db, GameKind game, const QUrl& page, YearMonth from, YearMonth to, int timeoutMs,
                       QObject* parent)
    : QObject(parent), db_(db), game_(game), page_(page), current_(from), to_(to), timeoutMs_(timeoutMs) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &ResultsRun::timedOut);
}

ResultsRun::~ResultsRun() {
  if (reply_) {
    // abort makes the reply emit finished, so it is disconnected first; otherwise answered would
    // run on an object being destroyed.
    reply_->disconnect(this);
    reply_->abort();
  }
}

void ResultsRun::start() {
  running_ = true;
  // Marks the first answer as the page with the form, not as a month's results.
  askedMonth_ = false;
  get(page_);
}

void ResultsRun::get(const QUrl& address) {
  QNetworkRequest req(address);
  send(net_.get(req));
}

void ResultsRun::post(const FormRequest& request) {
  QNetworkRequest req(request.address);
  req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
  send(net_.post(req, request.body));
}

// TLS errors are not ignored: such a reply ends in an error like any other.
void ResultsRun::send(QNetworkReply* reply) {
  reply_ = reply;
  connect(reply, &QNetworkReply::finished, this, &ResultsRun::answered);
  timer_.start(timeoutMs_);
}

void ResultsRun::timedOut() {
  if (!reply_) return;
  QNetworkReply* r = reply_;
  // Cleared and disconnected before abort, whose finished signal would otherwise lead to answered
  // and a second ending of the run.
  reply_ = nullptr;
  r->disconnect(this);
  r->abort();
  r->deleteLater();
  finish(
      End::Failed,
      Error{QStringLiteral("%1:網頁在 %2 秒內沒有回應,停止填入").arg(monthLabel(current_)).arg(timeoutMs_ / 1000.0)});
}

void ResultsRun::answered() {
  timer_.stop();
  QNetworkReply* r = reply_;
  reply_ = nullptr;
  if (!r) return;
  r->deleteLater();
  if (r->error() != QNetworkReply::NoError) {
    finish(End::Failed, Error{QStringLiteral("%1:無法讀取網頁 %2(%3),停止填入")
                                  .arg(monthLabel(current_), r->url().toString(), r->errorString())});
    return;
  }
  auto page = HtmlPage::parse(r->readAll(), r->url(), charsetOf(r));
  if (!page) {
    finish(End::Failed, Error{QStringLiteral("%1:網頁無法解讀,停止填入").arg(monthLabel(current_))});
    return;
  }
  emit pageRead(r->url().toString(), page->text());
  lastPage_ = std::move(page);
  // The first answer only supplies the form; nothing is read or stored from it.
  if (!askedMonth_) {
    askedMonth_ = true;
    askForMonth();
    return;
  }
  auto rows = readResultRows(*lastPage_, game_, current_);
  if (!rows) {
    finish(End::Failed, rows.error());
    return;
  }
  if (auto s = storeResultRows(db_, game_, *rows); !s) {
    // The month is added here, while the messages from readResultRows already carry it.
    finish(End::Failed, Error{QStringLiteral("%1:%2").arg(monthLabel(current_), s.error().message)});
    return;
  }
  emit monthStored(current_.year, current_.month, static_cast<int>(rows->size()));
  YearMonth next = current_;
  // The range is tested after storing, so the first month is imported even when the end lies
  // before it.
  switch (stepMonth(next, to_)) {
    case MonthStep::Next:
      current_ = next;
      askForMonth();
      return;
    case MonthStep::EndQuietly:
      finish(End::Quiet);
      return;
    case MonthStep::EndDone:
      finish(End::Done);
      return;
  }
}

// Asks for the current month through the form of the page last read.
void ResultsRun::askForMonth() {
  auto request = monthRequest(*lastPage_, game_, current_);
  if (!request) {
    finish(End::Failed, request.error());
    return;
  }
  post(*request);
}

void ResultsRun::finish(End end, const Error& error) {
  // Cleared before the signal, so that a receiver already finds the run ended.
  running_ = false;
  emit finished(end, error);
}

}  // namespace tovak::draws
