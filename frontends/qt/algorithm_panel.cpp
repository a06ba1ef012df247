#include "frontends/qt/algorithm_panel.h"

#include <QLabel>
#include <QListWidget>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>

#include "frontends/qt/qt_conversions.h"

namespace velnor {

namespace {

// Lit steps stand out by more than colour: bold, and marked at the start.
const QColor kLitStepBackground(255, 236, 150);
constexpr char kLitMark[] = "\u25B6 ";  // a small right-pointing triangle

}  // namespace

AlgorithmPanel::AlgorithmPanel(TeachingController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
  auto* layout = new QVBoxLayout(this);
  title_ = AddLabel("algorithmTitle", true);
  steps_ = new QListWidget(this);
  steps_->setObjectName("algorithmSteps");
  steps_->setWordWrap(true);
  steps_->setSelectionMode(QAbstractItemView::NoSelection);
  steps_->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(steps_, 1);
  write_ = AddLabel("algorithmWrite", true);
  decision_ = AddLabel("algorithmDecision");
  context_ = AddLabel("algorithmContext");
  notice_ = AddLabel("algorithmNotice");
  predict_ = AddLabel("predictText", true);
  score_ = AddLabel("predictScore", true);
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

void AlgorithmPanel::Sync() {
  const AlgorithmPanelTexts texts = controller_.algorithmPanel();
  title_->setText(FromUtf8(texts.title));
  // The list is rebuilt only when the algorithm's steps change: a replay at
  // speed relights them many times a second.
  QStringList steps;
  for (const std::string& step : texts.steps) steps << FromUtf8(step);
  bool same = steps_->count() == steps.size();
  for (int i = 0; same && i < steps_->count(); ++i) {
    same = steps_->item(i)->data(Qt::UserRole).toString() == steps[i];
  }
  if (!same) {
    steps_->clear();
    for (const QString& step : steps) {
      auto* item = new QListWidgetItem(step, steps_);
      item->setData(Qt::UserRole, step);
    }
  }
  for (int i = 0; i < steps_->count(); ++i) {
    QListWidgetItem* item = steps_->item(i);
    const bool lit =
        std::find(texts.litSteps.begin(), texts.litSteps.end(), i) != texts.litSteps.end();
    const QString step = item->data(Qt::UserRole).toString();
    item->setText(lit ? QString::fromUtf8(kLitMark) + step : step);
    QFont font = steps_->font();
    font.setBold(lit);
    item->setFont(font);
    item->setBackground(lit ? QBrush(kLitStepBackground) : QBrush());
  }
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
