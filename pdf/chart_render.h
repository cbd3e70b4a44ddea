// Drawing of a chart byte stream with cairo: as US Letter pages the way the
// printer put it on fan-fold paper, or as one poster of all strips side by
// side. Glyphs are code page 437 drawn in a monospaced font from fontconfig.
#pragma once
#include <cstddef>
#include <cstdint>

enum RenderStatus { kRenderOk, kRenderNoFont, kRenderWriteFailed, kRenderTooLarge };

// Letter pages (612 x 792 points), one per 11 inches of paper; `pages`
// receives the count written.
RenderStatus RenderPages(const uint8_t* data, size_t size, const char* pdf_path, int& pages);

// The whole chart as one picture at true relative size: a PNG at `dpi`
// (0 picks one that keeps the picture within a few thousand pixels), or a
// single-page PDF. `width` and `height` receive the picture's size in pixels
// (PNG) or points (PDF).
RenderStatus RenderPoster(const uint8_t* data, size_t size, const char* path, bool png, int dpi,
                          int& width, int& height);

// Gives back the fonts and the libraries' caches at the end of the program.
void RenderRelease();

const char* RenderStatusText(RenderStatus status);
