// The Linux desktop's camera through V4L2: memory-mapped capture buffers, read
// without blocking once per frame. YUYV frames are converted directly; MJPEG
// frames (what many webcams offer at larger sizes) are decoded with stb_image.
#include "engine/platform/camera/camera_source.hpp"
#include "engine/platform/camera/v4l2_devices.hpp"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <stb_image.h>

#include "engine/core/log.hpp"
#include "engine/platform/camera/camera_pixels.hpp"
#include "engine/render/gl/texture.hpp"

namespace {
// Repeats the call while a signal interrupts it, so a -1 that reaches the callers is a real result
// with its errno intact. Poll depends on that to tell EAGAIN from a broken camera.
int Ioctl(int fd, unsigned long request, void* arg) {
    int r;
    do r = ioctl(fd, request, arg);
    while (r == -1 && errno == EINTR);
    return r;
}

bool IsCaptureDevice(int fd, std::string& card) {
    v4l2_capability cap{};
    if (Ioctl(fd, VIDIOC_QUERYCAP, &cap) != 0) return false;
    // capabilities covers the whole physical device, while device_caps, where the driver fills it,
    // describes just this node. A webcam's metadata node would otherwise pass as a camera.
    const uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
    if (!(caps & V4L2_CAP_VIDEO_CAPTURE) || !(caps & V4L2_CAP_STREAMING)) return false;
    // The length is bounded by the array, so a name that fills it without a terminating zero is
    // not read past its end.
    card.assign(reinterpret_cast<const char*>(cap.card), strnlen(reinterpret_cast<const char*>(cap.card), sizeof cap.card));
    return true;
}

// fd_ tells whether the device is open, streaming_ whether STREAMON succeeded, and bufferCount_
// how many entries of buffers_ are mapped. Stop reads these three to undo a Start that ended at
// whatever step.
class V4l2Source : public CameraSource {
public:
    explicit V4l2Source(std::string path) : path_(std::move(path)) {}
    ~V4l2Source() override { Stop(); }

    bool Start(int requestedWidth, int requestedHeight) override {
        Stop();
        // Without O_NONBLOCK the dequeue in Poll would hold up the game's frame until the camera
        // delivers.
        fd_ = open(path_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        std::string card;
        if (fd_ < 0 || !IsCaptureDevice(fd_, card)) return Fail("not a camera");
        v4l2_format fmt{};
        fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        fmt.fmt.pix.width = uint32_t(requestedWidth);
        fmt.fmt.pix.height = uint32_t(requestedHeight);
        fmt.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
        fmt.fmt.pix.field = V4L2_FIELD_NONE;
        // The driver may accept the request and still write back another format or size, so the
        // answer in fmt is what counts. An MJPEG answer to the YUYV request is taken as it is; any
        // other answer leads to a second, explicit MJPEG request.
        if (Ioctl(fd_, VIDIOC_S_FMT, &fmt) != 0 ||
            (fmt.fmt.pix.pixelformat != V4L2_PIX_FMT_YUYV && fmt.fmt.pix.pixelformat != V4L2_PIX_FMT_MJPEG)) {
            fmt.fmt.pix.pixelformat = V4L2_PIX_FMT_MJPEG;
            if (Ioctl(fd_, VIDIOC_S_FMT, &fmt) != 0 || fmt.fmt.pix.pixelformat != V4L2_PIX_FMT_MJPEG)
                return Fail("offers neither YUYV nor MJPEG");
        }
        format_ = fmt.fmt.pix.pixelformat;
        width_ = int(fmt.fmt.pix.width);
        height_ = int(fmt.fmt.pix.height);
        stride_ = int(fmt.fmt.pix.bytesperline);
        // YUYV needs two bytes a pixel, so a row of 640 takes at least 1280; a driver that reports
        // 0 or less than that gets the packed row length.
        if (stride_ < width_ * 2) stride_ = width_ * 2;
        if (width_ <= 0 || height_ <= 0 || width_ > CameraPixels::kMaxSide || height_ > CameraPixels::kMaxSide)
            return Fail("frame size out of range");

        v4l2_requestbuffers req{};
        req.count = 4;
        req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        req.memory = V4L2_MEMORY_MMAP;
        // The driver may change count: below two is refused, and above four only the first
        // kBuffers are mapped and queued.
        if (Ioctl(fd_, VIDIOC_REQBUFS, &req) != 0 || req.count < 2) return Fail("no capture buffers");
        for (uint32_t i = 0; i < req.count && i < kBuffers; ++i) {
            v4l2_buffer buf{};
            buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            buf.memory = V4L2_MEMORY_MMAP;
            buf.index = i;
            if (Ioctl(fd_, VIDIOC_QUERYBUF, &buf) != 0) return Fail("buffer query failed");
            void* p = mmap(nullptr, buf.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, buf.m.offset);
            if (p == MAP_FAILED) return Fail("buffer map failed");
            buffers_[i] = {p, buf.length};
            // Counted before the buffer is queued, so that a failing QBUF still has Stop unmap it.
            ++bufferCount_;
            if (Ioctl(fd_, VIDIOC_QBUF, &buf) != 0) return Fail("buffer queue failed");
        }
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (Ioctl(fd_, VIDIOC_STREAMON, &type) != 0) return Fail("stream did not start");
        streaming_ = true;
        Log::Info("CAMERA", path_ + " (" + card + ") runs at " + std::to_string(width_) + "x" + std::to_string(height_));
        return true;
    }

    // Capture ends before the memory is unmapped, and the descriptor closes last. A second call
    // returns at once because fd_ is -1, so Start, Fail and the destructor can call it in whatever
    // state the camera is.
    void Stop() override {
        if (fd_ < 0) return;
        if (streaming_) {
            v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            Ioctl(fd_, VIDIOC_STREAMOFF, &type);
            streaming_ = false;
        }
        for (int i = 0; i < bufferCount_; ++i) munmap(buffers_[i].start, buffers_[i].length);
        bufferCount_ = 0;
        close(fd_);
        fd_ = -1;
    }

    bool Poll(std::shared_ptr<Texture>& into, bool& failed) override {
        failed = false;
        if (!streaming_) return false;
        v4l2_buffer buf{};
        buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buf.memory = V4L2_MEMORY_MMAP;
        if (Ioctl(fd_, VIDIOC_DQBUF, &buf) != 0) {
            if (errno == EAGAIN) return false;  // no new frame yet
            failed = true;
            return false;
        }
        bool fresh = false;
        if (buf.index < uint32_t(bufferCount_) && buf.bytesused <= buffers_[buf.index].length) {
            const auto* data = static_cast<const uint8_t*>(buffers_[buf.index].start);
            fresh = Convert(data, buf.bytesused, into);
        }
        // Queued again only after Convert has read it, since the driver may then overwrite the
        // memory. This also runs for frames that failed to convert; otherwise the driver would run
        // out of buffers to fill.
        if (Ioctl(fd_, VIDIOC_QBUF, &buf) != 0) failed = true;
        return fresh;
    }

private:
    static constexpr int kBuffers = 4;
    struct Buffer {
        void* start = nullptr;
        size_t length = 0;
    };
    std::string path_;
    int fd_ = -1;
    bool streaming_ = false;
    uint32_t format_ = 0;
    int width_ = 0, height_ = 0, stride_ = 0;
    Buffer buffers_[kBuffers];
    int bufferCount_ = 0;
    std::vector<uint8_t> rgba_;

    bool Fail(const std::string& why) {
        Log::Warn("CAMERA", path_ + ": " + why);
        Stop();
        return false;
    }

    bool Convert(const uint8_t* data, size_t size, std::shared_ptr<Texture>& into) {
        int w = width_, h = height_;
        if (format_ == V4L2_PIX_FMT_YUYV) {
            if (!CameraPixels::YuyvToRgba(data, size, w, h, stride_, rgba_)) return false;
        } else {
            int n = 0;
            stbi_uc* px = stbi_load_from_memory(data, int(size), &w, &h, &n, 4);
            if (!px) return false;  // a damaged frame: wait for the next one
            if (w > CameraPixels::kMaxSide || h > CameraPixels::kMaxSide) {
                stbi_image_free(px);
                return false;
            }
            rgba_.assign(px, px + size_t(w) * size_t(h) * 4);
            stbi_image_free(px);
            CameraPixels::FlipRows(rgba_, w, h);
        }
        // A change of size replaces the texture object, so a holder of the old pointer keeps the
        // last picture of the old size.
        if (!into || into->width() != w || into->height() != h) into = std::make_shared<Texture>(w, h);
        std::memcpy(into->MutablePixels(), rgba_.data(), rgba_.size());
        return true;
    }
};
}  // namespace

std::vector<V4l2Device> ListV4l2Devices() {
    std::vector<V4l2Device> list;
    for (int i = 0; i < 16; ++i) {
        std::string path = "/dev/video" + std::to_string(i);
        int fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        std::string card;
        if (IsCaptureDevice(fd, card)) {
            bool taken = false;
            // The first card keeps its plain name; a second "Cam" at /dev/video2 is listed as "Cam
            // (/dev/video2)", so the two stay distinct when a camera is chosen by name.
            for (const V4l2Device& d : list) taken = taken || d.name == card;
            list.push_back({taken || card.empty() ? card + " (" + path + ")" : card, path});
        }
        close(fd);
    }
    return list;
}

std::unique_ptr<CameraSource> MakeV4l2Source(const std::string& devicePath) {
    return std::make_unique<V4l2Source>(devicePath);
}

#else

std::vector<V4l2Device> ListV4l2Devices() { return {}; }
std::unique_ptr<CameraSource> MakeV4l2Source(const std::string&) { return nullptr; }

#endif
