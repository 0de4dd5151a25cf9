/*
 * Declares the matrix type and its element layout; a default-constructed matrix is the identity.
 */
#pragma once
// 4x4 matrices, column-major like GL: m[column * 4 + row].
#include "engine/core/math/quaternion.hpp"
#include "engine/core/math/vector.hpp"

struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // The row comes first here although storage runs by column: at(1, 3) is m[13]. Indices must be
    // 0..3, as nothing checks them.
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;   // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Vector4 operator*(Vector4 v) const;
    Matrix4x4 inverse() const;
};
