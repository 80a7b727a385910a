#pragma once
// CPU-side image and texture. The backend uploads a texture when its version changes.
// Plain data and its version; GPU textures are the backend's.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Tracked.h"

namespace eng {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, rows top to bottom
    bool empty() const { return width <= 0 || height <= 0; }
};

enum class FilterMode { Point, Bilinear };

class Texture : public Object, public Tracked<Texture> {
public:
    Texture() { ++live_; }
    ~Texture() override { --live_; }
    // Textures alive now (the soak run watches it for leaks).
    static int liveCount() { return live_; }

    std::string name;
    Image image;
    FilterMode filter = FilterMode::Bilinear;
    bool clampToEdge = true;
    // The owner can draw the pixels again: the backend lets go of the CPU copy once uploaded and
    // sets `refill` when it would need them again (a new GL context).
    bool dropPixelsAfterUpload = false;
    bool refill = false;
    // A picture decoded on first use: the size is known up front (from the file's header) and
    // `load` gives the pixels when they are first needed (upload, an alpha hit test). The
    // backend lets go of them after the upload, since `load` can give them again.
    std::function<bool(Image&)> load;
    // True when the pixels are in `image` (decoding them through `load` if need be). A picture
    // that fails to decode keeps its size, gives no pixels and is not tried again.
    bool ensurePixels() {
        if (!image.empty() && image.rgba.size() >= static_cast<size_t>(image.width) * image.height * 4) return true;
        if (!load) return false;
        Image img;
        if (!load(img) || img.width != image.width || img.height != image.height) {
            load = nullptr;
            return false;
        }
        image = std::move(img);
        return true;
    }

    int width() const { return image.width; }
    int height() const { return image.height; }
    void setImage(Image img) {
        image = std::move(img);
        refill = false;
        ++version_;
    }
    void touch() { ++version_; }
    unsigned version() const { return version_; }

    std::shared_ptr<void> gpu;  // backend slot

private:
    static inline int live_ = 0;
    unsigned version_ = 1;
};

}  // namespace eng
