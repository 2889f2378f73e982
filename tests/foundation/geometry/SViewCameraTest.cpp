/*
 * Checks a camera's three outside forms: a bare byte stream, a view state that adds a rotation
 * point, and JSON. One shared sample camera feeds the tests, so a field that a reader skips shows
 * up as a difference from the camera it reads into. The layout test decodes the bytes by hand,
 * because a round trip alone would also pass if writer and reader shared the same mistake. The
 * other tests pin what a field becomes when its input is cut short, absent or malformed.
 */
#include "foundation/geometry/SViewCamera.h"

#include <QDataStream>
#include <QIODevice>
#include <QJsonArray>

#include <gtest/gtest.h>

namespace
{
// A camera whose every field differs from the defaults.
SViewCamera SampleCamera()
{
    SViewCamera camera;
    camera.projectionMatrix.ortho(-2.0f, 2.0f, -1.5f, 1.5f, -10.0f, 10.0f);
    // Rotating before translating makes the matrix rotation times translation, so the offset
    // itself is turned. Element (0, 3) becomes cos 30 * 1 + sin 30 * 3, about 2.37, which makes
    // the matrix unequal to its transpose and lets the tests notice swapped rows and columns.
    camera.viewMatrix.rotate(30.0f, 0.0f, 1.0f, 0.0f);
    camera.viewMatrix.translate(1.0f, 2.0f, 3.0f);
    camera.viewCenter = QPointF(0.25, -0.5);
    camera.viewSize = QSizeF(4.0, 3.0);
    camera.widgetRect = QRect(0, 0, 800, 600);
    return camera;
}

// Gives count consecutive numbers starting at first, so Numbers(3, 1.0) is 1, 2, 3. The fallback
// test uses it to build arrays that are too short or too long.
QJsonArray Numbers(int count, double first)
{
    QJsonArray array;
    for (int n = 0; n < count; ++n)
        array.append(first + n);
    return array;
}
} // namespace

TEST(SViewCameraTest, ResetGivesTheDefaults)
{
    SViewCamera camera = SampleCamera();
    camera.Reset();
    EXPECT_TRUE(camera.projectionMatrix.isIdentity());
    EXPECT_TRUE(camera.viewMatrix.isIdentity());
    EXPECT_EQ(camera.viewCenter, QPointF(0.0, 0.0));
    EXPECT_EQ(camera.viewSize, QSizeF(1.0, 1.0));
    EXPECT_EQ(camera.widgetRect, QRect(0, 0, 1, 1));
}

TEST(SViewCameraTest, StreamFormLaysOutDoublesRowByRowAndTheRectangleByItsCorners)
{
    const SViewCamera camera = SampleCamera();
    const QByteArray bytes = camera.Write();
    // Two matrices of 16 doubles take 256 bytes, the rectangle's four 32-bit corners 16 and centre
    // plus size 32, together 304. The size is asserted because the decoding below relies on it.
    ASSERT_EQ(bytes.size(), 304);

    QDataStream in(bytes);
    double projection[16];
    double view[16];
    for (double &value : projection)
        in >> value;
    for (double &value : view)
        in >> value;
    qint32 left = -1, top = -1, right = -1, bottom = -1;
    in >> left >> top >> right >> bottom;
    double cx = 0, cy = 0, width = 0, height = 0;
    in >> cx >> cy >> width >> height;
    ASSERT_EQ(in.status(), QDataStream::Ok);
    EXPECT_TRUE(in.atEnd());

    for (int n = 0; n < 16; ++n) {
        // Index n runs along the rows: n = 6 is row 1, column 2. Exact comparison is right here,
        // since widening a float to a double loses nothing.
        EXPECT_EQ(projection[n], double(camera.projectionMatrix(n / 4, n % 4))) << n;
        EXPECT_EQ(view[n], double(camera.viewMatrix(n / 4, n % 4))) << n;
    }
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, 0);
    // QRect counts its right and bottom edges inclusively, so a width of 800 from 0 ends at 799.
    EXPECT_EQ(right, 799);
    EXPECT_EQ(bottom, 599);
    EXPECT_EQ(cx, 0.25);
    EXPECT_EQ(cy, -0.5);
    EXPECT_EQ(width, 4.0);
    EXPECT_EQ(height, 3.0);
}

TEST(SViewCameraTest, StreamFormReadsBackUnchanged)
{
    const SViewCamera camera = SampleCamera();
    SViewCamera read;
    EXPECT_TRUE(read.Read(camera.Write()));
    EXPECT_EQ(read, camera);
}

TEST(SViewCameraTest, ShortBytesLeaveZerosAndStillSucceed)
{
    // Keeps 136 bytes: the whole projection matrix and element (0, 0) of the view matrix.
    const QByteArray bytes = SampleCamera().Write().left(128 + 8); // first matrix, one double
    SViewCamera read;
    EXPECT_TRUE(read.Read(bytes));
    EXPECT_EQ(read.projectionMatrix, SampleCamera().projectionMatrix);
    EXPECT_EQ(read.viewMatrix(0, 0), SampleCamera().viewMatrix(0, 0));
    // Fields beyond the end become zero and don't keep their defaults: the view size ends at 0 by
    // 0, where a fresh camera has 1 by 1.
    EXPECT_EQ(read.viewMatrix(0, 1), 0.0f);
    EXPECT_EQ(read.viewCenter, QPointF(0.0, 0.0));
    EXPECT_EQ(read.viewSize, QSizeF(0.0, 0.0));
}

TEST(SViewCameraTest, ViewStateCarriesTheCameraAndTheRotationPoint)
{
    const SViewCamera camera = SampleCamera();
    const DVector3D point{1.5, -2.0, 7.25};
    const QByteArray state = SViewCamera::WriteViewState(camera, point);
    // Four bytes precede the 304-byte camera record, and three doubles for the point follow it.
    EXPECT_EQ(state.size(), 4 + 304 + 24);

    SViewCamera read = SampleCamera();
    // Makes the target differ from the expected camera, so the comparison passes only if the read
    // really overwrites it.
    read.viewSize = QSizeF(9.0, 9.0);
    DVector3D readPoint;
    SViewCamera::ReadViewState(state, read, readPoint);
    EXPECT_EQ(read, camera);
    EXPECT_EQ(readPoint, point);
}

TEST(SViewCameraTest, ViewStateWithoutRotationPointGivesTheOrigin)
{
    const QByteArray state = SViewCamera::WriteViewState(SampleCamera(), DVector3D{1, 2, 3});
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool hasCamera;
    };
    // The first cut leaves two of the three coordinates, yet the point must come out as the origin
    // and not as 1, 2, 0. For empty input the camera's content is left unchecked.
    const Case cases[] = {
        {"point cut", state.left(state.size() - 8), true},
        {"camera only", state.left(4 + 304), true},
        {"empty", QByteArray(), false},
    };
    for (const Case &c : cases) {
        SViewCamera camera = SampleCamera();
        DVector3D point{5, 5, 5};
        SViewCamera::ReadViewState(c.bytes, camera, point);
        EXPECT_EQ(point, DVector3D()) << c.name;
        if (c.hasCamera) {
            EXPECT_EQ(camera, SampleCamera()) << c.name;
        }
    }
}

TEST(SViewCameraTest, JsonFormGivesTheRectangleByItsSizeAndReadsBack)
{
    const SViewCamera camera = SampleCamera();
    const QJsonObject json = camera.ToJson();
    // JSON holds x, y, width and height, so 800 stands here where the stream form has the corner
    // 799.
    EXPECT_EQ(json.value("rect").toArray(), (QJsonArray{0, 0, 800, 600}));
    EXPECT_EQ(json.value("viewCenter").toArray(), (QJsonArray{0.25, -0.5}));
    EXPECT_EQ(json.value("projectionMatrix").toArray().size(), 16);
    // Position 3 is row 0, column 3 when the matrix is listed by rows; listed by columns it would
    // be the 0 from the bottom row.
    EXPECT_EQ(json.value("viewMatrix").toArray().at(3).toDouble(),
              double(camera.viewMatrix(0, 3)));

    SViewCamera read;
    EXPECT_TRUE(read.FromJson(json));
    EXPECT_EQ(read, camera);
}

TEST(SViewCameraTest, JsonValuesThatAreMissingOrMalformedFallBack)
{
    // Holds 1 to 16 row by row, which is what the 17-number array must yield once its last value
    // is ignored.
    QMatrix4x4 sixteen;
    for (int n = 0; n < 16; ++n)
        sixteen(n / 4, n % 4) = float(n + 1);

    struct Case
    {
        const char *name;
        QJsonObject json;
        SViewCamera expected;
    };
    SViewCamera identityProjection = SampleCamera();
    identityProjection.projectionMatrix = QMatrix4x4();
    SViewCamera firstSixteen = SampleCamera();
    firstSixteen.viewMatrix = sixteen;
    SViewCamera nullRect = SampleCamera();
    nullRect.widgetRect = QRect();
    SViewCamera fractionalRect = SampleCamera();
    // Both 0.5 and the text come out as 0, while the valid 5 and 640 beside them are kept.
    fractionalRect.widgetRect = QRect(0, 5, 640, 0);
    SViewCamera originCenter = SampleCamera();
    originCenter.viewCenter = QPointF(0.0, 0.0);
    SViewCamera invalidSize = SampleCamera();
    // A width and height of -1 is what a default-made QSizeF holds, and Qt treats it as invalid.
    invalidSize.viewSize = QSizeF(-1.0, -1.0);

    const Case cases[] = {
        {"nothing present", QJsonObject(), SampleCamera()},
        {"15 numbers", QJsonObject{{"projectionMatrix", Numbers(15, 1.0)}}, identityProjection},
        {"17 numbers", QJsonObject{{"viewMatrix", Numbers(17, 1.0)}}, firstSixteen},
        {"3 rect values", QJsonObject{{"rect", Numbers(3, 1.0)}}, nullRect},
        {"fractional and text rect values",
         QJsonObject{{"rect", QJsonArray{0.5, 5, 640, "x"}}}, fractionalRect},
        {"1 centre value", QJsonObject{{"viewCenter", Numbers(1, 3.0)}}, originCenter},
        {"1 size value", QJsonObject{{"viewSize", Numbers(1, 3.0)}}, invalidSize},
    };
    for (const Case &c : cases) {
        // Each case starts from the sample, so a key that is absent must keep the current value,
        // while a key that is present but malformed gives that field's own fallback.
        SViewCamera camera = SampleCamera();
        EXPECT_TRUE(camera.FromJson(c.json)) << c.name;
        EXPECT_EQ(camera, c.expected) << c.name;
    }
}

TEST(SViewCameraTest, JsonWithOnlyTheViewMatrixKeepsTheOtherDefaults)
{
    QMatrix4x4 matrix;
    matrix.translate(3.0f, 0.0f, 0.0f);
    SViewCamera source;
    source.viewMatrix = matrix;
    QJsonObject json;
    json.insert("viewMatrix", source.ToJson().value("viewMatrix"));

    SViewCamera camera;
    camera.FromJson(json);
    SViewCamera expected;
    expected.viewMatrix = matrix;
    EXPECT_EQ(camera, expected);
}
