#pragma once
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <memory>

#include "core/GameKind.h"
#include "core/Result.h"
#include "db/Database.h"
#include "draws/ResultsImport.h"

class QNetworkReply;

namespace tovak::draws {

inline const QString ImportDoneMessage = QStringLiteral("填入完成");
inline const QString ImportDoneCaption = QStringLiteral("訊息");

// One import run: the game's history page is fetched, then each month of the range is
// asked for, read, checked and stored whole before the next. Every answer must come
// within the time limit; the run stops at the first month that fails.
class ResultsRun : public QObject {
  Q_OBJECT
 public:
  enum class End { Done, Quiet, Failed };

  ResultsRun(db::Database& db, GameKind game, const QUrl& page, YearMonth from, YearMonth to, int timeoutMs,
             QObject* parent = nullptr);
  ~ResultsRun() override;

  void start();
  bool running() const { return running_; }
  // The month being fetched; after the run, the last one fetched.
  YearMonth current() const { return current_; }

 signals:
  void pageRead(const QString& address, const QString& text);
  void monthStored(int year, int month, int draws);
  void finished(tovak::draws::ResultsRun::End end, const tovak::Error& error);

 private:
  void get(const QUrl& address);
  void post(const FormRequest& request);
  void send(QNetworkReply* reply);
  void answered();
  void timedOut();
  void askForMonth();
  void finish(End end, const Error& error = {});

  db::Database& db_;
  GameKind game_;
  QUrl page_;
  YearMonth current_;
  YearMonth to_;
  int timeoutMs_;
  bool running_ = false;
  bool askedMonth_ = false;  // false while the history page itself is awaited
  QNetworkAccessManager net_;
  QPointer<QNetworkReply> reply_;
  QTimer timer_;
  std::unique_ptr<HtmlPage> lastPage_;
};

}  // namespace tovak::draws
