#include "kit/win32/metrics.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>

namespace kit {

namespace {

HFONT MessageFont(UINT dpi) {
    NONCLIENTMETRICSW ncm = {};
    ncm.cbSize = sizeof ncm;
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0, dpi)) {
        // Older systems know only the system DPI; scale its font ourselves.
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
        ncm.lfMessageFont.lfHeight = MulDiv(ncm.lfMessageFont.lfHeight, static_cast<int>(dpi),
                                            static_cast<int>(SystemDpi()));
    }
    return CreateFontIndirectW(&ncm.lfMessageFont);
}

}  // namespace

Metrics::Metrics(UINT dpi) : dpi_(dpi ? dpi : 96) {
    std::fill(std::begin(system_metrics_), std::end(system_metrics_), kUnknown);
    font_ = MessageFont(dpi_);
    dc_ = CreateCompatibleDC(nullptr);
    SelectObject(dc_, font_);
    TEXTMETRICW tm = {};
    GetTextMetricsW(dc_, &tm);
    // The average width of the Latin letters, the way Windows derives dialog base units.
    static const wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE s = {};
    GetTextExtentPoint32W(dc_, kLetters, 52, &s);
    base_x_ = (s.cx / 26 + 1) / 2;
    base_y_ = tm.tmHeight;
    line_height_ = tm.tmHeight;
}

Metrics::~Metrics() {
    if (dc_) DeleteDC(dc_);
    if (font_) DeleteObject(font_);
}

Size Metrics::Text(const std::wstring& text) const {
    if (text.empty()) return Size{0, line_height_};
    // Every layout asks for the natural sizes of the whole tree, and nested boxes ask again.
    auto found = extents_.find(text);
    if (found != extents_.end()) return found->second;
    RECT r = {0, 0, 0, 0};
    DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &r,
              DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_LEFT | DT_TOP);
    Size size{r.right - r.left, r.bottom - r.top};
    if (extents_.size() >= kMaxExtents) extents_.clear();  // texts that change all the time
    extents_.emplace(text, size);
    return size;
}

int Metrics::SystemMetric(int index) const {
    if (index < 0 || index >= kCachedMetrics) return GetSystemMetricsForDpi(index, dpi_);
    int& slot = system_metrics_[index];
    if (slot == kUnknown) slot = GetSystemMetricsForDpi(index, dpi_);
    return slot;
}

const Metrics& MetricsFor(UINT dpi) {
    static std::map<UINT, std::unique_ptr<Metrics>> cache;
    auto& slot = cache[dpi];
    if (!slot) slot = std::make_unique<Metrics>(dpi);
    return *slot;
}

UINT SystemDpi() {
    UINT dpi = GetDpiForSystem();
    return dpi ? dpi : 96;
}

UINT DpiOf(HWND hwnd) {
    UINT dpi = hwnd ? GetDpiForWindow(hwnd) : 0;
    return dpi ? dpi : SystemDpi();
}

}  // namespace kit
