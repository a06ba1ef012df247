// The "Algorithm" side panel: the running algorithm's steps in plain words,
// the step that made the current write lit, that write's values and the
// decision taken, the clipping passes before the writes, and Predict mode's
// question, answer and score. Every text is the controller's.
#pragma once

#include <QList>
#include <QWidget>
#include <string>
#include <vector>

#include "teaching/teaching_controller.h"

class QLabel;
class QVBoxLayout;

namespace velnor {

class AlgorithmPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit AlgorithmPanel(TeachingController& controller, QWidget* parent = nullptr);

  // Shows the controller's texts for the write described now.
  void Sync();

  QLabel& title() const { return *title_; }
  // The step labels in order; a lit one is bold and marked.
  const QList<QLabel*>& steps() const { return steps_; }
  bool isLit(int step) const;
  QLabel& write() const { return *write_; }
  QLabel& decision() const { return *decision_; }
  QLabel& context() const { return *context_; }
  QLabel& notice() const { return *notice_; }
  QLabel& predict() const { return *predict_; }
  QLabel& score() const { return *score_; }

 private:
  QLabel* AddLabel(const char* objectName, bool bold = false);

  TeachingController& controller_;
  QLabel* title_ = nullptr;
  QWidget* stepBox_ = nullptr;
  QVBoxLayout* stepLayout_ = nullptr;
  QList<QLabel*> steps_;
  std::vector<std::string> shownSteps_;
  std::vector<int> litSteps_;
  QLabel* write_ = nullptr;
  QLabel* decision_ = nullptr;
  QLabel* context_ = nullptr;
  QLabel* notice_ = nullptr;
  QLabel* predict_ = nullptr;
  QLabel* score_ = nullptr;
};

}  // namespace velnor
