#include "widgets/ScreenLook.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QTranslator>

namespace tovak::widgets {
namespace {

// A picture button's caption that is wider than the button runs onto further lines, as
// on the designed screens' tall buttons, instead of being cut at both ends.
class WrappingButtonStyle : public QProxyStyle {
 public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element == CE_PushButtonLabel && button && button->icon.isNull() && !button->text.isEmpty()) {
      const QRect room = option->rect.adjusted(ButtonTextInset, 0, -ButtonTextInset, 0);
      const QString shown = QString(button->text).remove(QRegularExpression(QStringLiteral("&(?!&)")));
      if (option->fontMetrics.horizontalAdvance(shown) > room.width()) {
        const int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
        drawItemText(painter, room, flags, button->palette, button->state & State_Enabled, button->text,
                     QPalette::ButtonText);
        return;
      }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

}  // namespace

void applyScreenLook(QApplication& application) {
  const QString family = QString::fromUtf8(FormFontFamily);
  // Screens that name the Windows Ming faces get the same free face.
  for (const char* windowsFace : {"新細明體", "細明體", "PMingLiU", "MingLiU"})
    QFont::insertSubstitution(QString::fromUtf8(windowsFace), family);
  QFont font(family);
  font.setPointSizeF(FormFontPoints);
  QApplication::setFont(font);
  QApplication::setStyle(new WrappingButtonStyle);

  const QLocale taiwan(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan);
  QLocale::setDefault(taiwan);
  auto* translator = new QTranslator(&application);
  if (translator->load(taiwan, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(translator);
}

}  // namespace tovak::widgets
