#pragma once

#include "engine/render/Bitmap.h"

#include <memory>
#include <vector>

namespace Engine {

/// A picture that can be drawn. It reaches the graphics device only when it is first drawn, so code that
/// never draws needs no device. On the device its alpha is premultiplied.
class Texture {
public:
    explicit Texture(Bitmap picture, bool repeat = false);
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> FromPng(std::string_view bytes);
    /// The textures that are on the graphics device now, and their pixels in bytes (mipmaps not counted).
    static std::size_t DeviceCount();
    static std::size_t DeviceBytes();

    /// For pictures that are also seen much smaller than they are. Set it before the first use.
    bool Mipmapped = false;

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// Whether v = 0 is the bottom row (render textures) rather than the top row (pictures).
    virtual bool IsBottomUp() const { return false; }

    /// The GL name of the texture; creates it on first use, and brings the device up to date with Write.
    unsigned Handle() const;
    /// Replaces part of the texture, on the device at the next Handle(); x and y count from the top left.
    void Write(int x, int y, Bitmap picture);
    /// Replaces the whole picture, which may have another size; on the device at the next Handle().
    void Replace(Bitmap picture);

protected:
    /// A texture whose content starts undefined.
    Texture(int width, int height);
    void ReleaseHandle();

private:
    void Create() const;

    int _width;
    int _height;
    bool _repeat = false;
    struct Patch {
        int X, Y;
        Bitmap Picture;
    };

    mutable Bitmap _pending;
    /// Written since the last Handle(): a software rasteriser would otherwise finish all the drawing so far that
    /// reads the texture before each of them.
    mutable std::vector<Patch> _patches;
    mutable unsigned _handle = 0;
};

/// Where drawing goes: the window or a render texture. Sizes are in pixels.
struct RenderTarget {
    unsigned Framebuffer = 0;
    int Width = 0;
    int Height = 0;

    /// Makes it the framebuffer and sets the viewport to all of it.
    void Bind() const;
    /// Binds it and clears colour and depth.
    void Clear(float red = 0, float green = 0, float blue = 0, float alpha = 0) const;
    Bitmap ReadPixels() const;
};

/// A texture that can be drawn into. It starts transparent.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, bool withDepth = true);
    ~RenderTexture() override;

    bool IsBottomUp() const override { return true; }
    /// Creates the framebuffer on first use, leaving the current one bound.
    RenderTarget Target() const;
    Bitmap ReadPixels() const { return Target().ReadPixels(); }
    /// Gives the device memory back; the next use starts transparent again.
    void Release();

private:
    bool _withDepth;
    mutable unsigned _framebuffer = 0;
    mutable unsigned _depth = 0;
};

}  // namespace Engine
