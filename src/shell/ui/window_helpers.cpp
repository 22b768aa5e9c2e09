#include "shell/ui/window_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVariant>
#include <QWidget>

#include "common/genotype_check.h"
#include "common/numeric_input.h"

namespace maravel {

namespace {
constexpr const char* kHelpProperty = "HelpTopicId";
// The frame the MDI area draws around a fixed-size tool window: 4 pixels at
// the sides and the bottom, and a title bar 20 pixels high above the top
// border. Taking exactly that off the outer size shows the window at the
// size its layout gives and leaves the layout all the room it was drawn for.
constexpr int kBorderPixels = 4;
constexpr int kCaptionPixels = 20;
}  // namespace

QSize FormClientSize(int width_twips, int height_twips) {
  return QSize(Twips(width_twips) - 2 * kBorderPixels,
               Twips(height_twips) - 2 * kBorderPixels - kCaptionPixels);
}

namespace {

template <class W>
W* Place(W* control, const QString& name, const QString& tip, const QRect& place) {
  if (!name.isEmpty()) control->setObjectName(name);
  if (!tip.isEmpty()) control->setToolTip(tip);
  if (place.isValid()) control->setGeometry(place);
  return control;
}

}  // namespace

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place) {
  return Place(new QLabel(text, parent), name, QString(), place);
}

QLineEdit* MakeBox(QWidget* parent, const QString& name, const QString& text, const QString& tip,
                   const QRect& place) {
  return Place(new QLineEdit(text, parent), name, tip, place);
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QString& tip, const QRect& place) {
  return Place(new QPushButton(caption, parent), name, tip, place);
}

void CloseToolWindow(QWidget* window) {
  if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
    frame->close();
  } else {
    window->close();
  }
}

void SetHelpTopic(QWidget* control, int topic_id) { control->setProperty(kHelpProperty, topic_id); }

int HelpTopic(const QWidget* control) {
  const QVariant v = control->property(kHelpProperty);
  return v.isValid() ? v.toInt() : 0;
}

double ReadBox(const QLineEdit* box) { return ReadNumber(ToStd(box->text())); }

QString ToQString(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToStd(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

char LocaleDecimal() {
  const QString point = QLocale().decimalPoint();
  if (point.size() == 1 && point.at(0).unicode() < 128) return point.at(0).toLatin1();
  return '.';
}

int ShowGenotypeCheck(Interaction& interaction, double dominant, double heterozygous,
                      const QString& title) {
  const GenotypeCheckResult result = GenotypeFrequencyCheck(dominant, heterozygous);
  for (const std::string& message : result.messages) {
    interaction.ShowMessage(ToQString(message), MessageKind::Warning, title);
  }
  return result.code;
}

bool CheckGenotypeBoxes(Interaction& interaction, QLineEdit* txt_d, QLineEdit* txt_h) {
  const double d = ReadBox(txt_d);
  const double h = ReadBox(txt_h);
  if (txt_d->text().isEmpty()) txt_d->setText(QStringLiteral("0"));
  if (txt_h->text().isEmpty()) txt_h->setText(QStringLiteral("0"));
  switch (ShowGenotypeCheck(interaction, d, h)) {
    case 0:
      return true;
    case 1:
      txt_d->clear();
      txt_d->setFocus();
      return false;
    case 2:
      txt_h->clear();
      txt_h->setFocus();
      return false;
    default:
      txt_d->clear();
      txt_h->clear();
      txt_d->setFocus();
      return false;
  }
}

}  // namespace maravel
