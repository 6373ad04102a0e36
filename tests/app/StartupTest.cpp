#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include <gtest/gtest.h>

#include "app/RuntimeFolder.h"
#include "app/Startup.h"
#include "db/Query.h"
#include "db/Schema.h"
#include "db/SchemaCatalog.h"
#include "support/TestDb.h"

using namespace tovak;

namespace {
void writeFile(const QString& path, const QByteArray& content) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(content);
}

QStringList schemaText(db::Database& d) {
  QStringList out;
  auto q = db::exec(d, QStringLiteral("SELECT sql FROM sqlite_master ORDER BY name"));
  while (q && q->next()) out << q->value(0).toString();
  return out;
}
}  // namespace

TEST(Startup, DataFolderFromArgumentsEnvironmentOrHome) {
  EXPECT_EQ(app::resolveDataDir({QStringLiteral("tovak"), QStringLiteral("--data-dir"), QStringLiteral("/x/y")}),
            "/x/y");
  EXPECT_EQ(app::resolveDataDir({QStringLiteral("tovak"), QStringLiteral("--data-dir=/z")}), "/z");
  qputenv("TOVAK_DATA_DIR", "/from/env");
  EXPECT_EQ(app::resolveDataDir({QStringLiteral("tovak")}), "/from/env");
  qunsetenv("TOVAK_DATA_DIR");
  EXPECT_EQ(app::resolveDataDir({QStringLiteral("tovak")}), QDir::homePath() + "/.local/share/tovak");
}

TEST(Startup, EmptyFolderGetsBothDatabasesAndAgainTheSameSchema) {
  QTemporaryDir dir;
  QStringList mainSchema, stationSchema;
  {
    auto ctx = app::openApplication(dir.path());
    ASSERT_TRUE(ctx) << ctx.error().message.toStdString();
    EXPECT_EQ(db::tableNames(*(*ctx)->main).size(), static_cast<int>(db::mainTables().size()));
    EXPECT_EQ(db::tableNames(*(*ctx)->station).size(), 3);
    mainSchema = schemaText(*(*ctx)->main);
    stationSchema = schemaText(*(*ctx)->station);
  }
  EXPECT_TRUE(QFile::exists(dir.filePath("TOVAK.db")));
  EXPECT_TRUE(QFile::exists(dir.filePath("TOVAKA.db")));
  auto again = app::openApplication(dir.path());
  ASSERT_TRUE(again);
  EXPECT_EQ(schemaText(*(*again)->main), mainSchema);
  EXPECT_EQ(schemaText(*(*again)->station), stationSchema);
  EXPECT_EQ(db::scalar(*(*again)->main, QStringLiteral("SELECT count(*) FROM \"帳號管理\""))->toInt(), 1);
}

TEST(Startup, UnusableDatabasesGiveAMessageAndTouchNothing) {
  QTemporaryDir dir;
  writeFile(dir.filePath("TOVAK.db"), "not a database at all, just text..................................");
  auto ctx = app::openApplication(dir.path());
  ASSERT_FALSE(ctx);
  EXPECT_TRUE(ctx.error().message.contains(dir.filePath("TOVAK.db")));
  EXPECT_FALSE(QFile::exists(dir.filePath("TOVAKA.db")));

  QTemporaryDir dir2;
  writeFile(dir2.filePath("tovak.ini"), "[General]\nConfiguredMainConnection=/no/such/place/TOVAK.db\n");
  auto missing = app::openApplication(dir2.path());
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.error().message.contains("/no/such/place/TOVAK.db"));
}

TEST(Startup, AConnectionWithAPasswordShowsNoPassword) {
  QTemporaryDir dir;
  writeFile(dir.filePath("tovak.ini"), "[General]\nConfiguredMainConnection=postgresql://clerk:S3cret@/tovak\n");
  auto ctx = app::openApplication(dir.path());
  ASSERT_FALSE(ctx);
  EXPECT_FALSE(ctx.error().message.contains("S3cret"));
  EXPECT_FALSE(ctx.error().message.contains("clerk"));
  EXPECT_TRUE(ctx.error().message.contains("MainDatabasePassword"));
}

namespace {
// What the process writes to its standard error while f runs.
QByteArray standardErrorOf(const std::function<void()>& f) {
  QTemporaryFile file;
  EXPECT_TRUE(file.open());
  fflush(stderr);
  const int saved = dup(2);
  dup2(file.handle(), 2);
  f();
  fflush(stderr);
  dup2(saved, 2);
  close(saved);
  file.seek(0);
  return file.readAll();
}
}  // namespace

TEST(Startup, ServerProfileOpensAndGetsTheSchema) {
  TOVAK_NEED_SERVER();
  // A database of its own, so that the server's public schema stays as it was.
  auto server = db::Database::openPostgres(qEnvironmentVariable("TOVAK_TEST_PG"), QString());
  ASSERT_TRUE(server) << server.error().message.toStdString();
  const QString name = QStringLiteral("startup_") + QUuid::createUuid().toString(QUuid::Id128);
  ASSERT_TRUE(db::execute(**server, QStringLiteral("CREATE DATABASE \"%1\"").arg(name)));
  QUrl url(qEnvironmentVariable("TOVAK_TEST_PG"));
  url.setPath(QLatin1Char('/') + name);
  {
    QTemporaryDir dir;
    writeFile(dir.filePath("tovak.ini"),
              QStringLiteral("[General]\nConfiguredMainConnection=%1\n").arg(url.toString()).toUtf8());
    auto ctx = app::openApplication(dir.path());
    ASSERT_TRUE(ctx) << ctx.error().message.toStdString();
    EXPECT_FALSE((*ctx)->main->isEmbedded());
    EXPECT_TRUE(db::tableNames(*(*ctx)->main).contains(QStringLiteral("開獎號碼")));
    // Opened again over its schema: none of the server's notices is printed.
    const QByteArray printed = standardErrorOf([&] { EXPECT_TRUE(app::openApplication(dir.path())); });
    EXPECT_FALSE(printed.contains("NOTICE")) << printed.toStdString();
  }
  EXPECT_TRUE(db::execute(**server, QStringLiteral("DROP DATABASE \"%1\"").arg(name)));
}

// A server that takes no connection, or takes it and answers nothing: start-up says at once
// that it is trying the server, and within seconds that it cannot reach it; the words say the
// program ends, not to press again.
TEST(Startup, AServerThatDoesNotAnswerIsToldWithinSecondsAndTheWordsSayTheProgramEnds) {
  // Listens, so that the connection is taken, and never answers.
  const int silent = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(silent, 8), 0);
  socklen_t length = sizeof address;
  getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length);
  const int silentPort = ntohs(address.sin_port);
  for (const int port : {1, silentPort}) {
    SCOPED_TRACE(port);
    QTemporaryDir dir;
    writeFile(dir.filePath("tovak.ini"),
              QStringLiteral("[General]\nConfiguredMainConnection=postgresql://clerk@127.0.0.1:%1/tovak\n"
                             "ServerSilenceSeconds=2\n")
                  .arg(port)
                  .toUtf8());
    QElapsedTimer took;
    took.start();
    qint64 toldAt = -1;
    QString named;
    auto ctx = app::openApplication(dir.path(), [&](const QString& server) {
      toldAt = took.elapsed();
      named = server;
    });
    EXPECT_LT(toldAt, 500);
    EXPECT_EQ(named, QStringLiteral("postgresql://127.0.0.1:%1/tovak").arg(port));
    EXPECT_LT(took.elapsed(), 5000);
    ASSERT_FALSE(ctx);
    EXPECT_EQ(ctx.error().message,
              QStringLiteral("無法連線到資料庫伺服器 127.0.0.1:%1/tovak。\n請確認伺服器與網路,恢復後再開啟本程式。")
                  .arg(port));
  }
  ::close(silent);
}

namespace {
QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

// A database file of another program, or one with damaged pages, is refused with a message
// that says which, and is left exactly as it was.
// A station file that is no database is named as damaged, in the program's words.
TEST(Startup, ADamagedStationFileIsNamedAsDamaged) {
  QTemporaryDir dir;
  writeFile(dir.filePath("TOVAKA.db"), "not a database at all, just text..................................");
  auto ctx = app::openApplication(dir.path());
  ASSERT_FALSE(ctx);
  EXPECT_EQ(ctx.error().message,
            QStringLiteral("資料庫檔案已損壞,無法使用,未做任何變更:\n") + dir.filePath("TOVAKA.db"));
}

TEST(Startup, AFileThatIsNotTheBookIsRefusedAndLeftAlone) {
  QTemporaryDir dir;
  const QString foreign = dir.filePath(QStringLiteral("other.db"));
  {
    auto other = db::Database::openSqlite(foreign, true);
    ASSERT_TRUE(other);
    ASSERT_TRUE(db::execute(**other, QStringLiteral("CREATE TABLE invoices (id INTEGER, total REAL)")));
  }
  const QString damaged = dir.filePath(QStringLiteral("damaged.db"));
  {
    auto book = db::Database::openSqlite(damaged, true);
    ASSERT_TRUE(book);
    ASSERT_TRUE(db::prepareMainDatabase(**book));
    for (int i = 0; i < 3000; ++i)
      ASSERT_TRUE(db::execute(**book, QStringLiteral("INSERT INTO \"下注資料\" (\"編號\", \"資料\") VALUES (?, ?)"),
                              {QStringLiteral("S%1").arg(i), QString(40, QLatin1Char('x'))}));
  }
  {
    // Random bytes over the headers of pages in the middle of the file.
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 pages = f.size() / 4096;
    ASSERT_GT(pages, 20);
    quint32 seed = 7;
    for (qint64 p = pages / 2; p < pages - 1; p += 3) {
      QByteArray noise(64, '\0');
      for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
      f.seek(p * 4096);
      f.write(noise);
    }
  }
  struct Case {
    QString path;
    const char* said;
  } cases[] = {{foreign, "不是本系統的資料庫"}, {damaged, "已損壞"}};
  // The damaged book is named in the program's words, without the library's own detail.
  {
    auto opened = app::openMainDatabase(damaged, dir.path(), Settings{});
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error().message, QStringLiteral("資料庫檔案已損壞,無法使用,未做任何變更:\n") + damaged);
  }
  for (const Case& c : cases) {
    const QByteArray before = fileBytes(c.path);
    auto opened = app::openMainDatabase(c.path, dir.path(), Settings{});
    ASSERT_FALSE(opened.ok()) << c.said;
    EXPECT_TRUE(opened.error().message.contains(QString::fromUtf8(c.said))) << opened.error().message.toStdString();
    EXPECT_TRUE(opened.error().message.contains(c.path)) << opened.error().message.toStdString();
    EXPECT_EQ(fileBytes(c.path), before) << c.said;
  }
}

namespace {
QStringList journals(const QString& dir) {
  return QDir(dir).entryList({QStringLiteral("*-wal"), QStringLiteral("*-shm")}, QDir::Files, QDir::Name);
}

// A book made by the program and closed again, in the write-ahead journal, as a start leaves it.
void makeBook(const QString& path) {
  auto book = db::Database::openSqlite(path, true);
  ASSERT_TRUE(book);
  ASSERT_TRUE(db::prepareMainDatabase(**book));
}
}  // namespace

// A start that is refused leaves no -wal or -shm file that was not there before: its message
// says nothing was changed.
TEST(Startup, ARefusedStartLeavesNoJournalFiles) {
  QTemporaryDir dir;
  const QString text = dir.filePath(QStringLiteral("text.db"));
  writeFile(text, "not a database at all, just text..................................");
  const QString foreign = dir.filePath(QStringLiteral("other.db"));
  {
    auto other = db::Database::openSqlite(foreign, true);
    ASSERT_TRUE(other);
    ASSERT_TRUE(db::execute(**other, QStringLiteral("CREATE TABLE invoices (id INTEGER, total REAL)")));
  }
  const QString damaged = dir.filePath(QStringLiteral("damaged.db"));
  makeBook(damaged);
  {
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(f.size() / 2);
    f.write(QByteArray(8192, '\x7f'));
  }
  ASSERT_TRUE(journals(dir.path()).isEmpty());
  for (const QString& path : {text, foreign, damaged}) {
    SCOPED_TRACE(path.toStdString());
    auto opened = app::openMainDatabase(path, dir.path(), Settings{});
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(journals(dir.path()), QStringList{}) << opened.error().message.toStdString();
  }
}

// A data folder the program cannot write is named as such, not called a damaged file.
TEST(Startup, AReadOnlyDataFolderIsNamedAsSuch) {
  QTemporaryDir dir;
  const QString book = dir.filePath(QStringLiteral("TOVAK.db"));
  makeBook(book);
  ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
  struct Restore {
    QString path;
    ~Restore() { QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
  } restore{dir.path()};
  if (QFile probe(dir.filePath(QStringLiteral("probe"))); probe.open(QIODevice::WriteOnly)) {
    probe.remove();
    GTEST_SKIP() << "this user writes into read-only folders";
  }
  auto opened = app::openMainDatabase(QString(), dir.path(), Settings{});
  ASSERT_FALSE(opened.ok());
  EXPECT_EQ(opened.error().message,
            QStringLiteral("資料夾無法寫入,無法使用,未做任何變更:\n%1").arg(QDir(dir.path()).absolutePath()));
  EXPECT_EQ(journals(dir.path()), QStringList{});
}

// A book file the program cannot write, in a folder it can, is named as such.
TEST(Startup, AReadOnlyBookIsNamedAsSuch) {
  QTemporaryDir dir;
  const QString book = dir.filePath(QStringLiteral("TOVAK.db"));
  makeBook(book);
  ASSERT_TRUE(QFile::setPermissions(book, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  if (QFile probe(book); probe.open(QIODevice::ReadWrite)) GTEST_SKIP() << "this user writes into read-only files";
  auto opened = app::openMainDatabase(QString(), dir.path(), Settings{});
  ASSERT_FALSE(opened.ok());
  EXPECT_EQ(opened.error().message, QStringLiteral("資料庫檔案無法寫入,無法使用,未做任何變更:\n%1").arg(book));
  EXPECT_EQ(journals(dir.path()), QStringList{});
}

// A session without XDG_RUNTIME_DIR gets a folder of the user's own before Qt looks for one:
// Qt then finds it and says nothing; a loose folder left from before is made private; a
// name already set stays.
// A folder of that name that is a link (to a folder someone else may read) is not taken: the
// session goes on without one, as Qt's own fallback would.
TEST(RuntimeFolder, ALinkInItsPlaceIsNotTaken) {
  QTemporaryDir tmp;
  const QByteArray tmpWas = qgetenv("TMPDIR"), userWas = qgetenv("USER");
  const bool hadUser = qEnvironmentVariableIsSet("USER"), hadTmp = qEnvironmentVariableIsSet("TMPDIR");
  const bool hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
  const QByteArray runtimeWas = qgetenv("XDG_RUNTIME_DIR");
  qputenv("TMPDIR", tmp.path().toUtf8());
  qputenv("USER", "clerk");
  qunsetenv("XDG_RUNTIME_DIR");
  ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("shared")));
  ASSERT_TRUE(QFile::link(QDir(tmp.path()).filePath(QStringLiteral("shared")),
                          QDir(tmp.path()).filePath(QStringLiteral("runtime-clerk"))));
  app::provideRuntimeFolder();
  EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"));
  hadTmp ? (void)qputenv("TMPDIR", tmpWas) : (void)qunsetenv("TMPDIR");
  hadUser ? (void)qputenv("USER", userWas) : (void)qunsetenv("USER");
  hadRuntime ? (void)qputenv("XDG_RUNTIME_DIR", runtimeWas) : (void)qunsetenv("XDG_RUNTIME_DIR");
}

TEST(RuntimeFolder, ASessionWithoutOneGetsAPrivateFolderAndNoWarning) {
  QTemporaryDir tmp;
  const QByteArray tmpWas = qgetenv("TMPDIR"), runtimeWas = qgetenv("XDG_RUNTIME_DIR"), userWas = qgetenv("USER");
  const bool hadUser = qEnvironmentVariableIsSet("USER");
  const bool hadTmp = qEnvironmentVariableIsSet("TMPDIR"), hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
  qputenv("TMPDIR", tmp.path().toUtf8());
  qputenv("USER", "clerk");
  const QString expected = QDir(tmp.path()).filePath(QStringLiteral("runtime-clerk"));
  static QStringList warnings;
  warnings.clear();
  for (bool leftLoose : {false, true}) {
    qunsetenv("XDG_RUNTIME_DIR");
    if (leftLoose) {
      ASSERT_TRUE(QFile::setPermissions(expected, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                      QFile::ExeOther));
    }
    app::provideRuntimeFolder();
    EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), expected) << leftLoose;
    EXPECT_EQ(QFileInfo(expected).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                   QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions())
        << leftLoose;
    const QtMessageHandler was =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { warnings << m; });
    (void)QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    qInstallMessageHandler(was);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
  }
  qputenv("XDG_RUNTIME_DIR", "/elsewhere/run");
  app::provideRuntimeFolder();
  EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), QStringLiteral("/elsewhere/run"));
  hadTmp ? (void)qputenv("TMPDIR", tmpWas) : (void)qunsetenv("TMPDIR");
  hadUser ? (void)qputenv("USER", userWas) : (void)qunsetenv("USER");
  hadRuntime ? (void)qputenv("XDG_RUNTIME_DIR", runtimeWas) : (void)qunsetenv("XDG_RUNTIME_DIR");
}
