/*
 * Builds, combines, applies and inverts the transforms that carry points from one space to
 * another. TRS makes a placement from translation, rotation and scale, operator* chains
 * placements, and InverseAffine leads back. Translation sits in the fourth column, which
 * MultiplyPoint applies and MultiplyVector leaves out.
 */
#pragma once
// 4x4 matrices for placements and cameras; column vectors, m[row][col].
#include "engine/core/Math.h"

namespace engine {

struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 identity() { return {}; }

    // A point is scaled first, then rotated, then moved. The rotation terms assume that r has unit
    // length.
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s) {
        Matrix4x4 o;
        float x = r.x, y = r.y, z = r.z, w = r.w;
        float r00 = 1 - 2 * (y * y + z * z), r01 = 2 * (x * y - z * w), r02 = 2 * (x * z + y * w);
        float r10 = 2 * (x * y + z * w), r11 = 1 - 2 * (x * x + z * z), r12 = 2 * (y * z - x * w);
        float r20 = 2 * (x * z - y * w), r21 = 2 * (y * z + x * w), r22 = 1 - 2 * (x * x + y * y);
        // Each rotation column takes the scale of its own axis, which is what makes scaling happen
        // before rotation. The last row keeps its default (0, 0, 0, 1).
        o.m[0][0] = r00 * s.x; o.m[0][1] = r01 * s.y; o.m[0][2] = r02 * s.z; o.m[0][3] = t.x;
        o.m[1][0] = r10 * s.x; o.m[1][1] = r11 * s.y; o.m[1][2] = r12 * s.z; o.m[1][3] = t.y;
        o.m[2][0] = r20 * s.x; o.m[2][1] = r21 * s.y; o.m[2][2] = r22 * s.z; o.m[2][3] = t.z;
        return o;
    }

    // The product applies b first, then this matrix.
    Matrix4x4 operator*(const Matrix4x4& b) const {
        Matrix4x4 o;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float v = 0;
                for (int k = 0; k < 4; ++k) v += m[i][k] * b.m[k][j];
                o.m[i][j] = v;
            }
        return o;
    }

    Vector3 MultiplyPoint(Vector3 p) const {
        float x = m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3];
        float y = m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3];
        float z = m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3];
        float w = m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3];
        // Projections yield a w other than 1 and need the divide; with w = 0 the coordinates are
        // returned undivided.
        if (w != 1 && w != 0) return {x / w, y / w, z / w};
        return {x, y, z};
    }
    // For directions and offsets, which must not move with the translation.
    Vector3 MultiplyVector(Vector3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    Vector3 GetColumn3() const { return {m[0][3], m[1][3], m[2][3]}; }

    // Inverse of a matrix whose last row is (0, 0, 0, 1).
    Matrix4x4 InverseAffine() const {
        float a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][0], e = m[1][1], f = m[1][2], g = m[2][0],
              h = m[2][1], i = m[2][2];
        // Cofactors of the first row, used for the determinant and again as the first column of
        // the inverse.
        float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
        float det = a * A + b * B + c * C;
        Matrix4x4 o;
        // Happens for instance when one scale is 0. The result is all zeros, last row included, so
        // callers can't assume an invertible matrix.
        if (det == 0) {
            for (auto& row : o.m)
                for (auto& v : row) v = 0;
            return o;
        }
        float inv = 1.0f / det;
        o.m[0][0] = A * inv; o.m[0][1] = -(b * i - c * h) * inv; o.m[0][2] = (b * f - c * e) * inv;
        o.m[1][0] = B * inv; o.m[1][1] = (a * i - c * g) * inv; o.m[1][2] = -(a * f - c * d) * inv;
        o.m[2][0] = C * inv; o.m[2][1] = -(a * h - b * g) * inv; o.m[2][2] = (a * e - b * d) * inv;
        Vector3 t{m[0][3], m[1][3], m[2][3]};
        // From p' = A p + t follows p = A⁻¹ p' - A⁻¹ t. With scale 2 and a move of 10 along x, the
        // inverse has scale 0.5 and translation -5, taking 16 back to 3.
        Vector3 nt = o.MultiplyVector(t);
        o.m[0][3] = -nt.x; o.m[1][3] = -nt.y; o.m[2][3] = -nt.z;
        return o;
    }
};

}  // namespace engine
