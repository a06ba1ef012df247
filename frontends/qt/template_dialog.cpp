#include "frontends/qt/template_dialog.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "frontends/qt/qt_conversions.h"
#include "shell/commands.h"

namespace velnor {
namespace {

// Dialog units from the font, as the Win32 dialog manager reckons them: the
// average width of the Latin letters and the font height.
struct DialogUnits {
  explicit DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    baseX = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    baseY = metrics.height();
  }
  int X(int units) const { return units * baseX / 4; }
  int Y(int units) const { return units * baseY / 8; }
  QRect Rect(const ControlTemplate& c) const {
    return QRect(X(c.x), Y(c.y), X(c.width), Y(c.height));
  }
  int baseX;
  int baseY;
};

// Keeps what the field's width shows, and no more: the template's fields do
// not scroll, so a character that would not show is not taken, as in the
// Win32 program, and the same typing draws the same primitive.
class FitsWidthValidator final : public QValidator {
 public:
  explicit FitsWidthValidator(QLineEdit* edit) : QValidator(edit), edit_(edit) {}

  State validate(QString& input, int&) const override {
    return edit_->fontMetrics().horizontalAdvance(input) <= VisibleWidth() ? Acceptable : Invalid;
  }

 private:
  int VisibleWidth() const {
    QStyleOptionFrame option;
    option.initFrom(edit_);
    option.lineWidth = edit_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit_);
    const QRect contents =
        edit_->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit_);
    // The line edit keeps a small margin of its own on either side of the text.
    constexpr int kTextMargin = 2;
    return contents.width() - 2 * kTextMargin;
  }

  QLineEdit* edit_;
};

// Title bars use their own, often bold, font and carry an icon and buttons:
// a dialog this wide shows its whole caption under a window manager that
// puts an icon and three buttons beside it.
int CaptionWidth(const QString& caption, const QFont& font) {
  QFont title = font;
  title.setBold(true);
  const QFontMetrics metrics(title);
  return metrics.horizontalAdvance(caption) + 9 * metrics.height();
}

}  // namespace

TemplateDialog::TemplateDialog(const DialogTemplate& dialogTemplate, Shell& shell,
                               const QIcon& icon, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      template_(dialogTemplate),
      shell_(shell) {
  setWindowTitle(FromUtf8(dialogTemplate.caption));
  setModal(true);
  const DialogUnits units(font());
  const QString caption = FromUtf8(dialogTemplate.caption);
  setFixedSize(std::max(units.X(dialogTemplate.width), CaptionWidth(caption, font())),
               units.Y(dialogTemplate.height));
  templateOffset_ = QPoint(units.X(dialogTemplate.x), units.Y(dialogTemplate.y));

  for (const ControlTemplate& c : dialogTemplate.controls) {
    const QString text = FromUtf8(c.text);
    QWidget* widget = nullptr;
    switch (c.kind) {
      case ControlKind::kDefaultButton:
      case ControlKind::kPushButton: {
        auto* button = new QPushButton(text, this);
        button->setDefault(c.kind == ControlKind::kDefaultButton);
        button->setAutoDefault(false);  // Enter always means the default button
        const int id = c.id;
        connect(button, &QPushButton::clicked, this, [this, id] { OnButton(id); });
        widget = button;
        break;
      }
      case ControlKind::kLabel:
      case ControlKind::kLabelNoPrefix: {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        // Qt labels show "&" as written; a mnemonic label would need a buddy.
        label->setText(text);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        widget = label;
        break;
      }
      case ControlKind::kIcon: {
        auto* label = new QLabel(this);
        const QRect r = units.Rect(c);
        label->setPixmap(icon.pixmap(std::min(r.width(), r.height())));
        widget = label;
        break;
      }
      case ControlKind::kEdit: {
        auto* edit = new QLineEdit(this);
        // The field's buffer holds kCoordinateBuffer - 1 characters.
        edit->setMaxLength(kCoordinateBuffer - 1);
        edit->setValidator(new FitsWidthValidator(edit));
        widget = edit;
        break;
      }
      case ControlKind::kScrollingDigitsEdit: {
        auto* edit = new QLineEdit(this);
        edit->setMaxLength(kGridSizeBuffer - 1);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
        widget = edit;
        break;
      }
      case ControlKind::kGroupBox:
        widget = new QGroupBox(text, this);
        break;
      case ControlKind::kRadioButton: {
        // Siblings under the dialog: Qt makes them one exclusive group.
        auto* radio = new QRadioButton(text, this);
        radio->setFocusPolicy(Qt::ClickFocus);  // no tab stop
        widget = radio;
        break;
      }
    }
    QRect place = units.Rect(c);
    // Qt's fonts run wider than the dialog font the units were made for; a
    // text control grows to show its whole text instead of cutting it.
    const bool hasText = c.kind == ControlKind::kLabel || c.kind == ControlKind::kLabelNoPrefix ||
                         c.kind == ControlKind::kRadioButton;
    if (hasText) place.setWidth(std::max(place.width(), widget->sizeHint().width()));
    widget->setGeometry(place);
    if (c.kind != ControlKind::kGroupBox) widget->raise();
    if (c.id != kUnaddressedControl) {
      widget->setObjectName(QString("control%1").arg(c.id));
      controls_[c.id] = widget;
    }
  }
  // Tab order follows the template, as in the dialog manager.
  QWidget* previous = nullptr;
  for (const ControlTemplate& c : dialogTemplate.controls) {
    auto it = controls_.find(c.id);
    if (it == controls_.end() || it->second->focusPolicy() != Qt::StrongFocus) continue;
    if (previous) setTabOrder(previous, it->second);
    previous = it->second;
  }
  // Typing goes to the first field at once.
  for (const ControlTemplate& c : dialogTemplate.controls) {
    const bool isField =
        c.kind == ControlKind::kEdit || c.kind == ControlKind::kScrollingDigitsEdit;
    if (isField && control(c.id) != nullptr) {
      control(c.id)->setFocus(Qt::OtherFocusReason);
      break;
    }
  }
  shell_.OnDialogInit(dialogTemplate.id, *this);
}

QWidget* TemplateDialog::control(int id) const {
  auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second;
}

void TemplateDialog::OnButton(int id) {
  if (id == kIdCancel) {
    reject();
    return;
  }
  if (id != kIdOk) {
    shell_.OnDialogButton(template_.id, id, this);
    return;
  }
  const DialogOutcome outcome = shell_.OnDialogOk(template_.id, *this);
  if (!outcome.message.empty()) {
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(outcome.message));
  }
  if (outcome.close) accept();
}

std::string TemplateDialog::Text(int controlId) const {
  if (auto* edit = qobject_cast<QLineEdit*>(control(controlId))) {
    return edit->text().toStdString();
  }
  return {};
}

void TemplateDialog::SetText(int controlId, std::string_view text) {
  if (auto* edit = qobject_cast<QLineEdit*>(control(controlId))) edit->setText(FromUtf8(text));
}

bool TemplateDialog::IsChecked(int controlId) const {
  auto* button = qobject_cast<QAbstractButton*>(control(controlId));
  return button != nullptr && button->isChecked();
}

void TemplateDialog::SetChecked(int controlId, bool checked) {
  if (auto* button = qobject_cast<QAbstractButton*>(control(controlId))) {
    button->setChecked(checked);
  }
}

}  // namespace velnor
