// A full repaint of the field, as the front-ends do it for every paint that
// is not a help-line move: the background erase, then DrawField into a
// client-sized pixel surface, texts included. Its baseline is the memory
// floor: one plain copy of a client-sized image.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "bench/bench_sizes.h"
#include "bench/box_text_hook.h"
#include "field/pixel_surface.h"
#include "field/raster_field.h"

namespace {

enum class Colors { kUniform, kDistinct };

void PaintEveryCell(RasterField& field, Colors colors) {
  const int h = field.size / 2;
  int index = 0;
  for (int column = 0; column < field.size; ++column) {
    for (int row = 0; row < field.size; ++row) {
      const ColorRef color = colors == Colors::kUniform ? 0x0000FFu : DistinctColor(index++);
      field.SetCell(column - h, h - row, color);
    }
  }
}

void BM_ImageCopy(benchmark::State& state) {
  const auto pixels = static_cast<std::size_t>(kClientWidth) * kClientHeight;
  std::vector<Pixel> source(pixels, 0xFF123456u);
  std::vector<Pixel> target(pixels);
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), pixels * sizeof(Pixel));
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ImageCopy);

void BM_Repaint(benchmark::State& state) {
  RasterField field;
  field.Resize(static_cast<int>(state.range(0)));
  PaintEveryCell(field, static_cast<Colors>(state.range(1)));
  field.SetClipRect(-3, -2, 4, 5);  // the frame is part of a paint too
  BoxTextHook hook;
  PixelSurface surface;
  surface.SetTextHook(&hook);
  for (auto _ : state) {
    surface.Reset(kClientWidth, kClientHeight);
    field.DrawField(surface, kClientWidth, kClientHeight);
    benchmark::DoNotOptimize(surface.pixels());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Repaint)
    ->ArgNames({"N", "distinct"})
    ->Args({kStartSize, 0})
    ->Args({kStartSize, 1})
    ->Args({kLargestVisibleSize, 0})
    ->Args({kLargestVisibleSize, 1})
    ->Args({kLargestSize, 0})
    ->Args({kLargestSize, 1});

// Every N from 1 to the largest accepted, in the Qt program's start-up client
// (the larger one), every cell a distinct colour: for each N, repaints and
// copies of that client image taken in turn, a ratio of each pair, and the
// median of those ratios, so that a change in the machine's load falls on
// both alike. Reports the worst N's ratio and that N.
template <class Work>
double Nanoseconds(const Work& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

void BM_RepaintSweep(benchmark::State& state) {
  constexpr int kPairs = 15;
  const auto pixels = static_cast<std::size_t>(kQtClientWidth) * kQtClientHeight;
  std::vector<Pixel> source(pixels, 0xFF123456u);
  std::vector<Pixel> target(pixels);
  BoxTextHook hook;
  PixelSurface surface;
  surface.SetTextHook(&hook);
  const auto copy = [&] {
    std::memcpy(target.data(), source.data(), pixels * sizeof(Pixel));
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  };
  double worst = 0;
  int worstSize = 0;
  for (auto _ : state) {
    for (int n = 1; n <= kLargestAcceptedSize; ++n) {
      RasterField field;
      field.Resize(n);
      PaintEveryCell(field, Colors::kDistinct);
      field.SetClipRect(-n / 4, -n / 5, n / 3, n / 4);
      const auto repaint = [&] {
        surface.Reset(kQtClientWidth, kQtClientHeight);
        field.DrawField(surface, kQtClientWidth, kQtClientHeight);
        benchmark::DoNotOptimize(surface.pixels());
        benchmark::ClobberMemory();
      };
      repaint();  // warm: the surface's buffer is allocated once
      std::vector<double> ratios;
      for (int k = 0; k < kPairs; ++k) {
        const double copied = Nanoseconds(copy);
        ratios.push_back(Nanoseconds(repaint) / copied);
      }
      std::nth_element(ratios.begin(), ratios.begin() + kPairs / 2, ratios.end());
      const double ratio = ratios[kPairs / 2];
      if (ratio > worst) {
        worst = ratio;
        worstSize = n;
      }
    }
  }
  state.counters["worst_ratio"] = worst;
  state.counters["worst_N"] = worstSize;
}
BENCHMARK(BM_RepaintSweep)->Iterations(1)->Unit(benchmark::kMillisecond);

// A frame in which only the help line moved: the front-ends keep the painted
// field while its picture is unchanged, so such a frame is one copy of the
// kept image and the line (a width-2 pen, corner to corner) on top.
void BM_HelpLineFrame(benchmark::State& state) {
  RasterField field;
  field.Resize(kLargestSize);
  PaintEveryCell(field, Colors::kDistinct);
  BoxTextHook hook;
  PixelSurface kept;
  kept.SetTextHook(&hook);
  kept.Reset(kClientWidth, kClientHeight);
  field.DrawField(kept, kClientWidth, kClientHeight);
  PixelSurface frame(kClientWidth, kClientHeight);
  const std::size_t bytes = static_cast<std::size_t>(kClientWidth) * kClientHeight * sizeof(Pixel);
  const SurfaceObject pen = frame.CreatePen(0xB46419, 2);
  for (auto _ : state) {
    std::memcpy(frame.pixels(), kept.pixels(), bytes);
    const SurfaceObject previous = frame.SelectObject(pen);
    frame.MoveTo(30, 25);
    frame.LineTo(kClientWidth - 40, kClientHeight - 30);
    frame.SelectObject(previous);
    benchmark::DoNotOptimize(frame.pixels());
    benchmark::ClobberMemory();
  }
  frame.DeleteObject(pen);
}
BENCHMARK(BM_HelpLineFrame);

}  // namespace
