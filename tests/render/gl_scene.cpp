/*
 * Gives drawing tests one headless window and renderer per suite, made before its first test and
 * deleted after its last. Before each test the renderer must be ready; Draw then renders a list
 * through a fixed camera and reads the pixels back. The sprite helpers paint the small textures
 * for such lists pixel by pixel.
 */
#include "tests/render/gl_scene.hpp"

#include <cmath>

SdlWindow* GlScene::window = nullptr;
Renderer* GlScene::renderer = nullptr;

void GlScene::SetUpTestSuite() {
    window = new SdlWindow;
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.headless = true;
    std::string error;
    // On failure the renderer stays null, so SetUp then fails each test before its body runs.
    if (!window->Open(options, &error)) {
        ADD_FAILURE() << "headless window: " << error;
        return;
    }
    renderer = new Renderer;
    if (!renderer->Init(&error)) ADD_FAILURE() << "renderer: " << error;
}

void GlScene::TearDownTestSuite() {
    // The renderer goes first, while the window it was initialised under still exists.
    delete renderer;
    renderer = nullptr;
    delete window;
    window = nullptr;
}

void GlScene::SetUp() {
    ASSERT_TRUE(renderer && renderer->ready()) << "no GL ES 3 context";
}

CameraView GlScene::TestCamera() {
    CameraView cam;
    cam.position = {0, 0, -6};
    cam.pixelWidth = kWidth;
    cam.pixelHeight = kHeight;
    return cam;
}

Image GlScene::Draw(DrawList& list, Color background) {
    lastStats = renderer->Render(list, TestCamera(), background);
    return ReadFramebuffer(kWidth, kHeight);
}

std::shared_ptr<Sprite> SolidSprite(int w, int h, Color c, float ppu) {
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, c);
    auto s = Sprite::FromTexture(t);
    s->pixelsPerUnit = ppu;
    return s;
}

std::shared_ptr<Sprite> DiscSprite(int size, float radius, Color c, float ppu) {
    auto t = std::make_shared<Texture>(size, size);
    float mid = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's centre: at size 96 the middle is 48, and pixel 47 lies 0.5
            // before it.
            float d = std::hypot(x + 0.5f - mid, y + 0.5f - mid);
            t->SetPixel(x, y, {c.r, c.g, c.b, d <= radius ? 1.0f : 0.1f});
        }
    auto s = Sprite::FromTexture(t);
    s->pixelsPerUnit = ppu;
    return s;
}

std::shared_ptr<Sprite> StripedSprite(int w, int h, Color a, Color b, float ppu) {
    auto t = std::make_shared<Texture>(w, h);
    // Columns 0 to 3 take b, 4 to 7 take a, and so on.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, (x / 4) % 2 ? a : b);
    auto s = Sprite::FromTexture(t);
    s->pixelsPerUnit = ppu;
    return s;
}
