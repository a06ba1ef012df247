// The algorithms' own working values, reported as they run: an optional
// observer set beside the write observer. Each report that explains a write
// comes just before that write's SetCell, so a receiver that also watches the
// writes pairs the two by order; the other reports (a clipping pass, edges
// joining the fill, a polygon clipping pass, a filtered cell) explain steps
// that write nothing.
//
// Each algorithm names its values in a struct of its own, declared next to
// its source with the names its description gives them (BresenhamLineStep in
// raster/bresenham_line.h, ScanFillStep in polygon/scan_fill.h, ...), and
// reports it with ReportStep. An observer tells the structs apart by their
// StepType. No list of every algorithm's struct stands here: a new algorithm,
// or a change to one's struct, rebuilds only what reads that struct.
//
// With no observer set, every operation runs its untraced loop, chosen once
// per call.
#pragma once

// The identity of one report struct: stepTypeOf<Step> is one object per
// struct, and only its address is used. The objects are writable, though
// nothing writes them, so that no linker folds two of them into one.
struct StepType {
  char unused = 0;
};
template <class Step>
constinit inline StepType stepTypeOf{};

class StepTraceObserver {
 public:
  virtual ~StepTraceObserver() = default;
  // values points at a struct of the type that type stands for; both are
  // valid during the call only.
  virtual void OnStep(const StepType& type, const void* values) = 0;
};

// How an algorithm tells the observer of one step.
template <class Step>
void ReportStep(StepTraceObserver& observer, const Step& step) {
  observer.OnStep(stepTypeOf<Step>, &step);
}

// The report as a Step; nullptr when it is of another struct.
template <class Step>
const Step* StepAs(const StepType& type, const void* values) {
  return &type == &stepTypeOf<Step> ? static_cast<const Step*>(values) : nullptr;
}
