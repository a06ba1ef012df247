/*
 * Shows the running algorithm's texts as a column of labels: its steps with the current ones lit,
 * the latest write and decision, and predict mode's question and score. The constructor builds the
 * fixed labels and calls Sync, which pulls a fresh set of texts from the controller; later changes
 * appear when Sync is called again. shownSteps_ and litSteps_ record what the step labels show, so
 * that Sync touches only those that differ.
 */
#include "frontends/qt/algorithm_panel.h"

#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>
#include <algorithm>

#include "frontends/qt/qt_conversions.h"

namespace velnor {

namespace {

// Lit steps stand out by more than colour: bold, and marked at the start.
const QColor kLitStepBackground(255, 236, 150);
// Read back with fromUtf8, so the literal must be encoded as UTF-8.
constexpr char kLitMark[] = "\u25B6 ";  // a small right-pointing triangle

}  // namespace

// The layout must exist before the first AddLabel, which appends to it; the order of the calls is
// the order on screen. Sync comes last because it writes to every label.
AlgorithmPanel::AlgorithmPanel(TeachingController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
  auto* layout = new QVBoxLayout(this);
  title_ = AddLabel("algorithmTitle", true);
  // Predict mode's question first: it is what the student acts on.
  predict_ = AddLabel("predictText", true);
  score_ = AddLabel("predictScore", true);
  stepBox_ = new QWidget(this);
  stepBox_->setObjectName("algorithmSteps");
  stepLayout_ = new QVBoxLayout(stepBox_);
  stepLayout_->setContentsMargins(0, 0, 0, 0);
  stepLayout_->setSpacing(2);
  layout->addWidget(stepBox_);
  write_ = AddLabel("algorithmWrite", true);
  decision_ = AddLabel("algorithmDecision");
  context_ = AddLabel("algorithmContext");
  notice_ = AddLabel("algorithmNotice");
  layout->addStretch(1);
  Sync();
}

QLabel* AlgorithmPanel::AddLabel(const char* objectName, bool bold) {
  auto* label = new QLabel(this);
  label->setObjectName(objectName);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setTextFormat(Qt::PlainText);
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  layout()->addWidget(label);
  return label;
}

bool AlgorithmPanel::isLit(int step) const {
  return std::find(litSteps_.begin(), litSteps_.end(), step) != litSteps_.end();
}

void AlgorithmPanel::Sync() {
  const AlgorithmPanelTexts texts = controller_.algorithmPanel();
  title_->setText(FromUtf8(texts.title));
  // The labels are rebuilt only when the algorithm's steps change: a replay
  // at speed relights them many times a second.
  if (texts.steps != shownSteps_) {
    for (QLabel* label : steps_) delete label;
    steps_.clear();
    for (const std::string& step : texts.steps) {
      auto* label = new QLabel(FromUtf8(step), stepBox_);
      label->setObjectName("algorithmStep");
      label->setWordWrap(true);
      label->setTextFormat(Qt::PlainText);
      label->setAutoFillBackground(true);
      label->setContentsMargins(4, 1, 4, 1);
      stepLayout_->addWidget(label);
      steps_.push_back(label);
    }
    shownSteps_ = texts.steps;
    // New labels start unlit. With the old list kept, a step lit both before and after would be
    // skipped below and stay plain.
    litSteps_.clear();
  }
  for (int i = 0; i < steps_.size(); ++i) {
    const bool lit =
        std::find(texts.litSteps.begin(), texts.litSteps.end(), i) != texts.litSteps.end();
    // Going from step 2 to step 3 restyles just those two labels.
    if (lit == isLit(i)) continue;
    QLabel* label = steps_[i];
    const QString step = FromUtf8(shownSteps_[static_cast<std::size_t>(i)]);
    // Built from the stored step, not from the label's text, so that marks cannot pile up.
    label->setText(lit ? QString::fromUtf8(kLitMark) + step : step);
    QFont font = stepBox_->font();
    font.setBold(lit);
    label->setFont(font);
    QPalette palette = stepBox_->palette();
    if (lit) palette.setColor(QPalette::Window, kLitStepBackground);
    label->setPalette(palette);
  }
  // Only now, since isLit had to answer for the old state during the loop.
  litSteps_ = texts.litSteps;
  const auto show = [](QLabel* label, const std::string& text) {
    label->setText(FromUtf8(text));
    label->setVisible(!text.empty());
  };
  show(write_, texts.write);
  show(decision_, texts.decision);
  std::string context;
  for (const std::string& line : texts.context) context += (context.empty() ? "" : "\n") + line;
  show(context_, context);
  show(notice_, texts.notice);
  show(predict_, texts.predict);
  show(score_, texts.score.empty() ? std::string() : "Score: " + texts.score);
}

}  // namespace velnor
