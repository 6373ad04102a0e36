#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace tovak::test {

// Points HOME (and the user folders' file) at a folder the test owns, with no
// XDG_DOCUMENTS_DIR of the environment, for the length of a scope: the documents folder is
// then HOME's Documents, whatever the machine running the tests has set.
class HomeFolder {
 public:
  explicit HomeFolder(const QString& home)
      : home_(qgetenv("HOME")),
        config_(qgetenv("XDG_CONFIG_HOME")),
        documents_(qgetenv("XDG_DOCUMENTS_DIR")),
        hadDocuments_(qEnvironmentVariableIsSet("XDG_DOCUMENTS_DIR")) {
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    qunsetenv("XDG_DOCUMENTS_DIR");
  }
  ~HomeFolder() {
    qputenv("HOME", home_);
    restore("XDG_CONFIG_HOME", config_, !config_.isEmpty());
    restore("XDG_DOCUMENTS_DIR", documents_, hadDocuments_);
  }
  HomeFolder(const HomeFolder&) = delete;
  HomeFolder& operator=(const HomeFolder&) = delete;

 private:
  static void restore(const char* name, const QByteArray& value, bool wasSet) {
    if (wasSet)
      qputenv(name, value);
    else
      qunsetenv(name);
  }
  QByteArray home_, config_, documents_;
  bool hadDocuments_;
};

}  // namespace tovak::test
