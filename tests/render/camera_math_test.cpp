// The camera's conversions must agree with each other and with DESIGN.md's
// conventions: left-handed, y up, looking along +z, screen origin at the lower left.
#include <gtest/gtest.h>

#include "engine/render/camera_math.hpp"

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct CameraCase {
    const char* name;
    Vector3 position;
    Vector3 euler;
    float fov;
    float width, height;
};

const CameraCase kCameras[] = {
    {"straight", {0, 0, -10}, {0, 0, 0}, 60, 1280, 720},
    {"turned about y", {1, 2, -8}, {0, 35, 0}, 60, 1560, 720},
    {"tilted and rolled", {-3, 1, 4}, {20, -120, 15}, 45, 1024, 768},
    {"wide", {0, 0, 0}, {0, 0, 0}, 90, 400, 800},
};

CameraView Make(const CameraCase& c) {
    CameraView cam;
    cam.position = c.position;
    cam.rotation = Quaternion::Euler(c.euler);
    cam.fieldOfView = c.fov;
    cam.pixelWidth = c.width;
    cam.pixelHeight = c.height;
    return cam;
}

}  // namespace

TEST(CameraMath, ScreenToWorldAndBackRoundTrips) {
    const Vector3 screens[] = {{0, 0, 1}, {640, 360, 10}, {1000, 50, 3.5f}, {-100, 900, 25}};
    for (const CameraCase& c : kCameras) {
        SCOPED_TRACE(c.name);
        CameraView cam = Make(c);
        for (Vector3 s : screens) {
            Vector3 world = cam.ScreenToWorldPoint(s);
            ExpectNear(cam.WorldToScreenPoint(world), s, 2e-3f * (1 + s.z));
        }
    }
}

TEST(CameraMath, RayPassesThroughTheWorldPointsOfItsPixel) {
    for (const CameraCase& c : kCameras) {
        SCOPED_TRACE(c.name);
        CameraView cam = Make(c);
        Vector2 pixel{c.width * 0.3f, c.height * 0.8f};
        Ray ray = cam.ScreenPointToRay(pixel);
        EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
        // The origin lies on the near plane, and every point along the ray maps back to the pixel.
        EXPECT_NEAR(cam.WorldToScreenPoint(ray.origin).z, cam.nearClip, 1e-4f);
        for (float d : {1.0f, 7.0f, 40.0f}) {
            Vector3 s = cam.WorldToScreenPoint(ray.GetPoint(d));
            EXPECT_NEAR(s.x, pixel.x, 0.05f);
            EXPECT_NEAR(s.y, pixel.y, 0.05f);
        }
    }
}

TEST(CameraMath, FollowsTheSceneConventions) {
    CameraView cam;  // at the origin, unrotated, 60 degrees
    cam.pixelWidth = 1280;
    cam.pixelHeight = 720;
    // The centre of the screen looks along +z.
    ExpectNear(cam.ScreenPointToRay({640, 360}).direction, {0, 0, 1});
    // Up on screen is +y, right is +x, the origin is the lower left.
    ExpectNear(cam.ScreenToWorldPoint({640, 720, 1}), {0, std::tan(30 * Mathf::Deg2Rad), 1});
    EXPECT_GT(cam.ScreenToWorldPoint({1280, 360, 1}).x, 0);
    Vector3 lowerLeft = cam.ScreenToWorldPoint({0, 0, 1});
    EXPECT_LT(lowerLeft.x, 0);
    EXPECT_LT(lowerLeft.y, 0);
    // A point behind the camera has a negative depth.
    EXPECT_LT(cam.WorldToScreenPoint({0, 0, -5}).z, 0);

    // Turned 90 degrees about y, the camera looks along +x (left-handed).
    cam.rotation = Quaternion::Euler(0, 90, 0);
    ExpectNear(cam.ScreenPointToRay({640, 360}).direction, {1, 0, 0});
    EXPECT_NEAR(cam.WorldToScreenPoint({5, 0, 0}).z, 5, 1e-4f);
}

TEST(CameraMath, ProjectionAgreesWithWorldToScreen) {
    // What GL draws (clip space through the viewport) lands where WorldToScreenPoint says.
    for (const CameraCase& c : kCameras) {
        SCOPED_TRACE(c.name);
        CameraView cam = Make(c);
        Vector3 world = cam.ScreenToWorldPoint({c.width * 0.25f, c.height * 0.6f, 12});
        Vector3 ndc = cam.ViewProjection().MultiplyPoint(world);
        Vector3 s = cam.WorldToScreenPoint(world);
        EXPECT_NEAR((ndc.x + 1) * 0.5f * c.width, s.x, 0.05f);
        EXPECT_NEAR((ndc.y + 1) * 0.5f * c.height, s.y, 0.05f);
        EXPECT_GT(ndc.z, -1);
        EXPECT_LT(ndc.z, 1);
    }
    CameraView cam;
    EXPECT_NEAR(cam.ViewProjection().MultiplyPoint({0, 0, cam.nearClip}).z, -1, 1e-4f);
    EXPECT_NEAR(cam.ViewProjection().MultiplyPoint({0, 0, cam.farClip}).z, 1, 1e-3f);
}
