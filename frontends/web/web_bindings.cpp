// What the page may call, and the types it gets back, as embind declares
// them to JavaScript: the class "Program" (one per page, web_program.h), the
// menu and dialog tables, the status bar's sharing, and every value object
// and enum they hand over. The page's door to them is site/wasm_bridge.js.
//
// Calls that suspend (a dialog, the colour picker, the fill's pauses) are
// bound like any other: with -sASYNCIFY, emscripten 3.1.6's embind calls
// through the dynCall exports that Asyncify instruments, and a bound call
// that suspended hands back a promise of its result. Its one flaw, that
// every other bound call made while one is suspended hands back a promise
// too, is mended by the page's guard (asyncify_guard.js).
#include <emscripten/bind.h>

#include "app/app.h"
#include "frontends/web/web_menu.h"
#include "frontends/web/web_program.h"
#include "frontends/web/web_values.h"
#include "teaching/status_text.h"
#include "teaching/teaching_controller.h"

namespace {

using namespace emscripten;
using velnor::web::WebProgram;

// These registrations run during the module's static initialisation, before the page can construct
// a Program. The quoted names are the page's property names, so renaming one compiles but breaks
// the page. A value object reaches JavaScript as a plain copy, so changing it there changes
// nothing here.
EMSCRIPTEN_BINDINGS(velnor) {
  // On the page these values are objects, not numbers, so a pointer call must be given
  // Module.PointerButton.kLeft, not 0.
  enum_<velnor::PointerButton>("PointerButton")
      .value("kLeft", velnor::PointerButton::kLeft)
      .value("kRight", velnor::PointerButton::kRight);
  // embind hands back the registered object itself, so the page can compare with ===. A mode not
  // listed here would arrive as undefined.
  enum_<velnor::PointerMode>("PointerMode")
      .value("kDraw", velnor::PointerMode::kDraw)
      .value("kInspect", velnor::PointerMode::kInspect)
      .value("kPredict", velnor::PointerMode::kPredict);

  value_object<velnor::MenuItemState>("MenuItemState")
      .field("enabled", &velnor::MenuItemState::enabled)
      .field("checked", &velnor::MenuItemState::checked)
      .field("text", &velnor::MenuItemState::text);
  // Status() wraps a box in emscripten::val for noticeBox, and val looks the type up at run time.
  // Without this registration the code would still compile, but that call would throw.
  value_object<velnor::PixelBox>("PixelBox")
      .field("left", &velnor::PixelBox::left)
      .field("top", &velnor::PixelBox::top)
      .field("right", &velnor::PixelBox::right)
      .field("bottom", &velnor::PixelBox::bottom);
  value_object<velnor::PixelPoint>("PixelPoint")
      .field("x", &velnor::PixelPoint::x)
      .field("y", &velnor::PixelPoint::y);
  // When a value object comes from the page as an argument, embind throws a TypeError if any
  // registered field is missing.
  value_object<velnor::StatusPartWidths>("StatusPartWidths")
      .field("cell", &velnor::StatusPartWidths::cell)
      .field("notice", &velnor::StatusPartWidths::notice)
      .field("polygon", &velnor::StatusPartWidths::polygon)
      .field("tool", &velnor::StatusPartWidths::tool)
      .field("record", &velnor::StatusPartWidths::record);

  using namespace velnor::web;
  // CompareItems() builds these too, with the kinds "check", "separator" and "command". It fills
  // in only what a kind needs: its separator sets nothing but kind.
  value_object<MenuEntry>("MenuEntry")
      .field("text", &MenuEntry::text)
      .field("command", &MenuEntry::command)
      .field("kind", &MenuEntry::kind)
      .field("checked", &MenuEntry::checked)
      .field("enabled", &MenuEntry::enabled)
      .field("shortcut", &MenuEntry::shortcut)
      .field("shortcuts", &MenuEntry::shortcuts)
      .field("statusTip", &MenuEntry::statusTip);
  value_object<MenuPopupEntry>("MenuPopupEntry")
      .field("text", &MenuPopupEntry::text)
      .field("items", &MenuPopupEntry::items);
  value_object<AcceleratorEntry>("AcceleratorEntry")
      .field("character", &AcceleratorEntry::character)
      .field("command", &AcceleratorEntry::command);
  value_object<MenuTable>("MenuTable")
      .field("popups", &MenuTable::popups)
      .field("accelerators", &MenuTable::accelerators)
      .field("replayBar", &MenuTable::replayBar)
      .field("playPause", &MenuTable::playPause)
      .field("writesPanel", &MenuTable::writesPanel);
  // The ids tie the page to the shell: RunDialog compares the id of a pressed button with kIdOk
  // and kIdCancel, and the dialog's texts and checks are read and set by id.
  value_object<DialogControlEntry>("DialogControlEntry")
      .field("id", &DialogControlEntry::id)
      .field("kind", &DialogControlEntry::kind)
      .field("text", &DialogControlEntry::text)
      .field("x", &DialogControlEntry::x)
      .field("y", &DialogControlEntry::y)
      .field("width", &DialogControlEntry::width)
      .field("height", &DialogControlEntry::height)
      .field("maxLength", &DialogControlEntry::maxLength);
  value_object<DialogEntry>("DialogEntry")
      .field("id", &DialogEntry::id)
      .field("caption", &DialogEntry::caption)
      .field("x", &DialogEntry::x)
      .field("y", &DialogEntry::y)
      .field("width", &DialogEntry::width)
      .field("height", &DialogEntry::height)
      .field("font", &DialogEntry::font)
      .field("points", &DialogEntry::points)
      .field("russian", &DialogEntry::russian)
      .field("controls", &DialogEntry::controls);

  // RenderField collects these while the field itself is painted, so a render that only changes
  // the overlays keeps the earlier ones.
  value_object<FieldText>("FieldText")
      .field("x", &FieldText::x)
      .field("y", &FieldText::y)
      .field("align", &FieldText::align)
      .field("text", &FieldText::text);
  // Collected anew whenever the overlays are painted, unlike the field's own texts.
  value_object<WriteNumberText>("WriteNumberText")
      .field("left", &WriteNumberText::left)
      .field("top", &WriteNumberText::top)
      .field("right", &WriteNumberText::right)
      .field("bottom", &WriteNumberText::bottom)
      .field("text", &WriteNumberText::text)
      .field("color", &WriteNumberText::color)
      .field("font", &WriteNumberText::font)
      .field("minFont", &WriteNumberText::minFont);
  // A width of 0 means no line. The picture fields place the pixels of helpLinePixels: a line from
  // (10, 20) to (13, 24) of width 1 has a reach of 2, so left is 8, top is 18 and the picture is 8
  // by 9.
  value_object<HelpLineView>("HelpLineView")
      .field("x0", &HelpLineView::x0)
      .field("y0", &HelpLineView::y0)
      .field("x1", &HelpLineView::x1)
      .field("y1", &HelpLineView::y1)
      .field("color", &HelpLineView::color)
      .field("width", &HelpLineView::width)
      .field("left", &HelpLineView::left)
      .field("top", &HelpLineView::top)
      .field("pictureWidth", &HelpLineView::pictureWidth)
      .field("pictureHeight", &HelpLineView::pictureHeight);
  // Both colours keep the program's 0x00BBGGRR order, so pure red is 255 here but 0xFF0000 in the
  // status swatch, which goes through ToRgb.
  value_object<ProgramState>("ProgramState")
      .field("size", &ProgramState::size)
      .field("cellSize", &ProgramState::cellSize)
      .field("gridColor", &ProgramState::gridColor)
      .field("currentTool", &ProgramState::currentTool)
      .field("currentColor", &ProgramState::currentColor);
  // A swatch of -1 means the tool has no colour to show. noticeBox is set only when the controller
  // has a box, so the page must test it first.
  value_object<StatusTexts>("StatusTexts")
      .field("tool", &StatusTexts::tool)
      .field("swatch", &StatusTexts::swatch)
      .field("polygons", &StatusTexts::polygons)
      .field("notice", &StatusTexts::notice)
      .field("numbersNotice", &StatusTexts::numbersNotice)
      .field("noticeBox", &StatusTexts::noticeBox)
      .field("fieldArea", &StatusTexts::fieldArea);

  // The write number travels as a double, which holds whole numbers exactly up to 2^53. The kind
  // is a string from OverlayKindName, so a new overlay kind needs a name there.
  value_object<OverlayView>("OverlayView")
      .field("kind", &OverlayView::kind)
      .field("left", &OverlayView::left)
      .field("top", &OverlayView::top)
      .field("right", &OverlayView::right)
      .field("bottom", &OverlayView::bottom)
      .field("number", &OverlayView::number)
      .field("color", &OverlayView::color)
      .field("textColor", &OverlayView::textColor)
      .field("text", &OverlayView::text)
      .field("points", &OverlayView::points);
  value_object<LegendView>("LegendView")
      .field("onlyFirst", &LegendView::onlyFirst)
      .field("onlySecond", &LegendView::onlySecond)
      .field("counts", &LegendView::counts);
  // rows counts the record's listed writes, 0 without a record, while total comes from the replay
  // bar. The rows themselves are fetched in pieces through writes.
  value_object<WritesPanelView>("WritesPanelView")
      .field("status", &WritesPanelView::status)
      .field("total", &WritesPanelView::total)
      .field("position", &WritesPanelView::position)
      .field("positionEnabled", &WritesPanelView::positionEnabled)
      .field("positionText", &WritesPanelView::positionText)
      .field("pageStep", &WritesPanelView::pageStep)
      .field("speedValue", &WritesPanelView::speedValue)
      .field("speedSteps", &WritesPanelView::speedSteps)
      .field("speedText", &WritesPanelView::speedText)
      .field("playing", &WritesPanelView::playing)
      .field("applied", &WritesPanelView::applied)
      .field("rows", &WritesPanelView::rows)
      .field("columns", &WritesPanelView::columns)
      .field("legend", &WritesPanelView::legend)
      .field("shown", &WritesPanelView::shown);
  // Numbers start at 1 while the first argument of writes starts at 0: writes(10, 5) gives rows 11
  // to 15, if there are that many. A withheld row carries only its number, the other fields
  // keeping their defaults.
  value_object<WriteRow>("WriteRow")
      .field("number", &WriteRow::number)
      .field("withheld", &WriteRow::withheld)
      .field("x", &WriteRow::x)
      .field("y", &WriteRow::y)
      .field("color", &WriteRow::color)
      .field("inside", &WriteRow::inside)
      .field("values", &WriteRow::values);
  value_object<AlgorithmView>("AlgorithmView")
      .field("title", &AlgorithmView::title)
      .field("steps", &AlgorithmView::steps)
      .field("lit", &AlgorithmView::lit)
      .field("write", &AlgorithmView::write)
      .field("decision", &AlgorithmView::decision)
      .field("context", &AlgorithmView::context)
      .field("notice", &AlgorithmView::notice)
      .field("predict", &AlgorithmView::predict)
      .field("score", &AlgorithmView::score)
      .field("shown", &AlgorithmView::shown);

  function("menuTable", &PageMenuTable);
  function("dialogTemplates", &PageDialogTemplates);
  // The status line's parts for the widths their texts need, in CSS pixels.
  function("shareStatusBar", &velnor::ShareStatusBar);
  // The count carries no unit, so the name holds only while kReplayTick is in milliseconds. The
  // replayTick call takes seconds instead: 50 ms is 0.05.
  constant("kReplayTickMs", static_cast<int>(velnor::TeachingController::kReplayTick.count()));

  // The constructor puts the object in a static pointer that the fill's pause uses, so a second
  // Program would take over the pauses of the first. Call render before reading fieldPixels,
  // fieldTexts or writeNumbers, and helpLine before helpLinePixels. Both pixel calls give views of
  // the module's memory, not copies: use or copy them at once, as the next render or a growth of
  // the memory can invalidate them. A render that answers false left the earlier pixels in place.
  class_<WebProgram>("Program")
      .constructor<>()
      .function("start", &WebProgram::Start)
      .function("onPointerPress", &WebProgram::OnPointerPress)
      .function("onPointerMove", &WebProgram::OnPointerMove)
      .function("onPointerRelease", &WebProgram::OnPointerRelease)
      .function("onPointerLeave", &WebProgram::OnPointerLeave)
      .function("pointerMode", &WebProgram::pointerMode)
      .function("cellStatus", &WebProgram::cellStatus)
      .function("onCommand", &WebProgram::OnCommand)
      .function("itemState", &WebProgram::ItemState)
      .function("compareItems", &WebProgram::CompareItems)
      .function("finishFill", &WebProgram::FinishFill)
      .function("render", &WebProgram::RenderField)
      .function("fieldPixels", &WebProgram::FieldPixels)
      .function("fieldTexts", &WebProgram::FieldTexts)
      .function("writeNumbers", &WebProgram::WriteNumbers)
      .function("helpLine", &WebProgram::HelpLine)
      .function("helpLinePixels", &WebProgram::HelpLinePixels)
      .function("state", &WebProgram::State)
      .function("status", &WebProgram::Status)
      .function("recordStatus", &WebProgram::RecordStatus)
      .function("wantsReplayTimer", &WebProgram::WantsReplayTimer)
      .function("replayTick", &WebProgram::OnReplayTick)
      .function("overlays", &WebProgram::Overlays)
      .function("panel", &WebProgram::WritesPanel)
      .function("writes", &WebProgram::Writes)
      .function("writeRowChosen", &WebProgram::OnWriteRowChosen)
      .function("positionChosen", &WebProgram::OnPositionChosen)
      .function("speedSliderMoved", &WebProgram::OnSpeedSliderMoved)
      .function("panelShown", &WebProgram::OnPanelShown)
      .function("algorithm", &WebProgram::Algorithm)
      .function("algorithmPanelShown", &WebProgram::OnAlgorithmPanelShown);
}

}  // namespace
