/*
 * Carries pictures from memory to OpenGL textures and wraps the framebuffers that are drawn into
 * and read back. Pixels wait in _pending until Handle() creates the GL texture, and partial writes
 * wait in _patches until the next Handle() sends them. RenderTexture builds its framebuffer on the
 * texture that Handle() returns, so releasing goes the other way round: framebuffer first, then
 * texture. Creating and releasing also keep the two device counters in step.
 */
#include "engine/render/Texture.h"

#include "engine/host/Window.h"
#include "engine/render/Gl.h"

#include <algorithm>
#include <atomic>

namespace Engine {
namespace {

// Textures may go on any thread.
std::atomic<std::size_t> onDevice = 0, bytesOnDevice = 0;

std::size_t BytesOf(int width, int height) {
    // Widens before multiplying, so large sizes do not overflow int. Four bytes a pixel: 256 by
    // 256 gives 262144.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

}  // namespace

Texture::Texture(Bitmap picture, bool repeat)
    : _width(picture.Width), _height(picture.Height), _repeat(repeat), _pending(std::move(picture)) {}

Texture::Texture(int width, int height) : _width(std::max(width, 1)), _height(std::max(height, 1)) {}

Texture::~Texture() { ReleaseHandle(); }

std::shared_ptr<Texture> Texture::FromPng(std::string_view bytes) {
    return std::make_shared<Texture>(Bitmap::FromPng(bytes));
}

std::size_t Texture::DeviceCount() { return onDevice; }

std::size_t Texture::DeviceBytes() { return bytesOnDevice; }

unsigned Texture::Handle() const {
    if (_handle == 0) Create();
    if (!_patches.empty()) {
        glBindTexture(GL_TEXTURE_2D, _handle);
        // Patches go up in the order they were written, so where two overlap the later one wins.
        for (const Patch& patch : _patches)
            glTexSubImage2D(GL_TEXTURE_2D, 0, patch.X, patch.Y, patch.Picture.Width, patch.Picture.Height, GL_RGBA,
                            GL_UNSIGNED_BYTE, patch.Picture.Pixels.data());
        _patches.clear();
    }
    return _handle;
}

void Texture::Create() const {
    Window::EnsureContext();
    _pending.Premultiply();
    glGenTextures(1, &_handle);
    ++onDevice;
    bytesOnDevice += BytesOf(_width, _height);
    glBindTexture(GL_TEXTURE_2D, _handle);
    // A null pointer reserves storage without filling it, which is how a texture made from a bare
    // size starts.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 _pending.Pixels.empty() ? nullptr : _pending.Pixels.data());
    const GLint wrap = _repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    if (Mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    // GL's default filter expects mipmaps, and a texture without them would count as incomplete,
    // so the filter is set in both cases.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, Mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Frees the copy in memory; from here on the pixels exist only on the device.
    _pending = {};
}

void Texture::Write(int x, int y, Bitmap picture) {
    picture.Premultiply();
    _patches.push_back({x, y, std::move(picture)});
}

void Texture::Replace(Bitmap picture) {
    // Must come before the new size is set, as it subtracts the old size from the byte count. It
    // also drops patches meant for the old picture.
    ReleaseHandle();
    _width = std::max(picture.Width, 1);
    _height = std::max(picture.Height, 1);
    _pending = std::move(picture);
}

void Texture::ReleaseHandle() {
    if (_handle != 0) {
        glDeleteTextures(1, &_handle);
        --onDevice;
        bytesOnDevice -= BytesOf(_width, _height);
    }
    _patches.clear();
    _handle = 0;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
    glViewport(0, 0, Width, Height);
}

void RenderTarget::Clear(float red, float green, float blue, float alpha) const {
    Bind();
    // Scissor and depth mask also limit glClear, so a leftover setting would leave part of the
    // target uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(red, green, blue, alpha);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

Bitmap RenderTarget::ReadPixels() const {
    Bitmap bitmap(Width, Height);
    Bind();
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.Pixels.data());
    // GL returns the bottom row first. With a height of 5, rows 0 and 4 swap, then 1 and 3, and
    // row 2 stays.
    for (int y = 0; y < Height / 2; ++y)
        std::swap_ranges(&bitmap.At(0, y), &bitmap.At(0, y) + Width, &bitmap.At(0, Height - 1 - y));
    bitmap.Unpremultiply();
    return bitmap;
}

RenderTexture::RenderTexture(int width, int height, bool withDepth) : Texture(width, height), _withDepth(withDepth) {}

RenderTexture::~RenderTexture() { Release(); }

RenderTarget RenderTexture::Target() const {
    if (_framebuffer == 0) {
        const GLuint colour = Handle();
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glGenFramebuffers(1, &_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        if (_withDepth) {
            glGenRenderbuffers(1, &_depth);
            glBindRenderbuffer(GL_RENDERBUFFER, _depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, Width(), Height());
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
        }
        const GLfloat transparent[4] = {};
        glDisable(GL_SCISSOR_TEST);
        glClearBufferfv(GL_COLOR, 0, transparent);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    }
    return {_framebuffer, Width(), Height()};
}

void RenderTexture::Release() {
    if (_framebuffer != 0) {
        glDeleteFramebuffers(1, &_framebuffer);
        // Without depth the name is 0, which GL ignores.
        glDeleteRenderbuffers(1, &_depth);
    }
    _framebuffer = _depth = 0;
    ReleaseHandle();
}

}  // namespace Engine
