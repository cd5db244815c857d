#include "app/ArtworkDrawnByTheBuild.h"

#include "app/ControllerArtwork.h"
#include "app/WindowLayout.h"

#include <QPixmap>
#include <QResource>
#include <cstdint>
#include <cstring>

namespace korvo {

namespace {

// Pixel rows kept in the program's read-only data for its whole run: an image over
// them where they lie when they are aligned as an image's rows must be, else a copy.
QImage RawImage(const QString& resource, int width, int height, QImage::Format format)
{
    const QResource raw(resource);
    const qsizetype row = qsizetype{width} * 4;
    if (!raw.isValid() || raw.compressionAlgorithm() != QResource::NoCompression || raw.size() != row * height)
        return {};
    const QImage lying(raw.data(), width, height, row, format);
    if (reinterpret_cast<std::uintptr_t>(raw.data()) % alignof(std::uint32_t) == 0)
        return lying;
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), raw.data() + y * row, static_cast<std::size_t>(row));
    return image;
}

} // namespace

QImage PictureDrawnByTheBuild()
{
    return RawImage(QStringLiteral(":/artwork/picture.rgb32"), ControllerPictureWidth, ControllerPictureHeight,
                    QImage::Format_RGB32);
}

QImage ControlCaptionDrawnByTheBuild()
{
    return RawImage(QStringLiteral(":/artwork/control-caption.rgb32"), ControlCaptionPlace.width,
                    ControlCaptionPlace.height, QImage::Format_RGB32);
}

QImage IconImageDrawnByTheBuild(int size)
{
    return RawImage(QStringLiteral(":/artwork/icon-%1.argb32").arg(size), size, size,
                    QImage::Format_ARGB32_Premultiplied);
}

QIcon IconDrawnByTheBuild()
{
    QIcon icon;
    for (int size : ControllerIconSizes)
        if (const QImage image = IconImageDrawnByTheBuild(size); !image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

} // namespace korvo
