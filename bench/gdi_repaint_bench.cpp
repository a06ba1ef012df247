// What a full repaint of the field costs through GDI, one brush per cell as
// the view paints it, next to the program's own way: the pixel surface, its
// texts by GDI, and one BitBlt. Both paint into the same window, at N = 61
// and at the largest N the 750 x 500 start-up window accepts, every cell a
// different colour. The figure to read is the ratio, GDI over pixel surface;
// the times are medians over repeated repaints of this run.
//
//   scripts/wine-run build/mingw/frontends/win32/gdi_repaint_bench.exe [repeats]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "field/pixel_surface.h"
#include "field/raster_field.h"
#include "frontends/win32/field_painter.h"
#include "frontends/win32/gdi_surface.h"
#include "frontends/win32/win32_api.h"
#include "shell/shell_model.h"

namespace {

using Clock = std::chrono::steady_clock;

double MedianMs(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

// Every cell its own colour (none of them the empty cell's white).
void PaintEveryCell(RasterField& field) {
  const int h = field.size / 2;
  ColorRef color = 0;
  for (int column = 0; column < field.size; ++column)
    for (int row = 0; row < field.size; ++row) field.SetCell(column - h, h - row, color++);
}

template <typename Paint>
double TimeRepaints(int repeats, Paint paint) {
  std::vector<double> samples;
  for (int i = 0; i < repeats; ++i) {
    const auto start = Clock::now();
    paint();
    ::GdiFlush();
    samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return MedianMs(samples);
}

}  // namespace

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const HINSTANCE instance = ::GetModuleHandleA(nullptr);
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = ::DefWindowProcA;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = "VelnorRepaintBench";
  ::RegisterClassExA(&windowClass);
  // The start-up window's outer size, with a one-line menu bar like the program's.
  const HMENU menu = ::CreateMenu();
  ::AppendMenuA(menu, MF_STRING, 1, "&File");
  const HWND window =
      ::CreateWindowExA(0, windowClass.lpszClassName, "Velnor repaint", WS_OVERLAPPEDWINDOW,
                        CW_USEDEFAULT, 0, 750, 500, nullptr, menu, instance, nullptr);
  if (window == nullptr) {
    std::printf("could not create the window\n");
    return 1;
  }
  ::ShowWindow(window, SW_SHOWNORMAL);
  ::UpdateWindow(window);
  RECT client{};
  ::GetClientRect(window, &client);
  const int width = client.right;
  const int height = client.bottom;
  std::printf("client %d x %d, median of %d repaints each\n", width, height, repeats);

  for (int n : {61, velnor::LargestFittingSize(width, height)}) {
    RasterField field;
    field.Resize(n);
    PaintEveryCell(field);
    const HDC dc = ::GetDC(window);
    const double gdiMs = TimeRepaints(repeats, [&] {
      const RECT all{0, 0, width, height};
      ::FillRect(dc, &all, ::GetSysColorBrush(COLOR_WINDOW));
      GdiSurface gdi(dc);
      field.DrawField(gdi, width, height);
    });
    FieldPainter painter;
    const FieldPainter::DrawFieldFunction draw = [&](DrawSurface& surface, int w, int h) {
      field.DrawField(surface, w, h);
    };
    // No revision: every paint draws the whole field, as the GDI one does.
    const double pixelMs = TimeRepaints(
        repeats, [&] { painter.Paint(dc, width, height, std::nullopt, draw, std::nullopt); });
    ::ReleaseDC(window, dc);
    std::printf("N = %d (cell size %d): GDI %.3f ms, pixel surface + BitBlt %.3f ms, ratio %.1f\n",
                n, field.cellSize, gdiMs, pixelMs, gdiMs / pixelMs);
  }
  ::DestroyWindow(window);
  return 0;
}
