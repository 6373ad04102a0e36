#pragma once
#include <QString>

class QWidget;

namespace tovak::widgets {

// The save dialog of the reports: the file types of filter, the proposed name, and the
// extension a typed name without one takes (defaultSuffix, without its dot). Its file list
// shows times in a fixed form, never the locale's short form with its day-period letter.
// Empty when cancelled.
QString askSaveFileName(QWidget* parent, const QString& proposed, const QString& filter, const QString& defaultSuffix);

// The modification time as the save dialog's file list shows it.
inline constexpr const char* SaveDialogTimeFormat = "yyyy/MM/dd HH:mm";

}  // namespace tovak::widgets
