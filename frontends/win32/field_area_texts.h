// What the field area says in words, drawn over the painted field: why the
// write numbers do not show (in the room beside or below the grid), and,
// instead of a field too small to show, what to do about it.
#pragma once

#include "frontends/win32/win32_api.h"
#include "teaching/teaching_controller.h"

// Draws the controller's texts into dc over a field area of area's size.
void DrawFieldAreaTexts(HDC dc, const RECT& area, const velnor::TeachingController& controller);
