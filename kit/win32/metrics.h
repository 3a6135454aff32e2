// Fonts and measures at one DPI: the system message font, dialog units and text extents.
#pragma once

#include <windows.h>

#include <string>
#include <unordered_map>

namespace kit {

struct Size {
    int w = 0;
    int h = 0;
};

class Metrics {
  public:
    explicit Metrics(UINT dpi);
    ~Metrics();
    Metrics(const Metrics&) = delete;
    Metrics& operator=(const Metrics&) = delete;

    UINT dpi() const { return dpi_; }
    HFONT font() const { return font_; }
    // Device-independent pixels (1/96 inch) to device pixels at this DPI.
    int Px(int dip) const { return MulDiv(dip, static_cast<int>(dpi_), 96); }
    // Dialog units of the message font, the measure Windows' own layout guidelines use.
    int DluX(int n) const { return MulDiv(n, base_x_, 4); }
    int DluY(int n) const { return MulDiv(n, base_y_, 8); }
    int LineHeight() const { return line_height_; }
    // The extent of text drawn in the message font; line feeds start new lines.
    Size Text(const std::wstring& text) const;
    int SystemMetric(int index) const;

  private:
    UINT dpi_;
    HFONT font_ = nullptr;
    HDC dc_ = nullptr;
    int base_x_ = 0;
    int base_y_ = 0;
    int line_height_ = 0;
    // What has been measured at this DPI: text extents, and system metrics by index.
    static constexpr size_t kMaxExtents = 4096;
    static constexpr int kCachedMetrics = 100;
    static constexpr int kUnknown = -1;
    mutable std::unordered_map<std::wstring, Size> extents_;
    mutable int system_metrics_[kCachedMetrics];
};

// Shared per DPI for the life of the process.
const Metrics& MetricsFor(UINT dpi);
UINT SystemDpi();
UINT DpiOf(HWND hwnd);

}  // namespace kit
