/*
 * Turns JSON picture descriptions into PNG bytes and remembers the result. The library is loaded
 * once from a file; a request for a name looks in the cache first, then renders the description
 * and stores the bytes. Rendering fills a gradient, paints the shapes over it at a multiple of the
 * final size and scales the picture down. Shapes differ only in their bounding box and in a test
 * for whether a point lies inside, which one shared pixel loop applies. JSON errors raised while
 * drawing travel up as exceptions and end as "no picture".
 */
#include "media.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

using Json = nlohmann::ordered_json;

namespace {

// Drawing happens at this factor in both directions and is scaled down at the end, which smooths
// the edges: a 480 by 320 picture is painted as 960 by 640. Shape coordinates stay in final
// picture units.
constexpr int kSupersample = 2;

// A shape without a colour or alpha is painted in opaque white. Values of the wrong JSON type
// throw, which png() catches.
QColor colorOf(const Json &shape) {
    QColor color(QString::fromStdString(shape.value("color", std::string("#ffffff"))));
    color.setAlphaF(shape.value("alpha", 1.0));
    return color;
}

// Mixes each channel by the colour's alpha: 100 under 200 at alpha 0.25 becomes 125. The result is
// always opaque, as qRgb sets full alpha.
void blend(QRgb &pixel, const QColor &color) {
    const double a = color.alphaF();
    const int r = int(std::lround(qRed(pixel) * (1 - a) + color.red() * a));
    const int g = int(std::lround(qGreen(pixel) * (1 - a) + color.green() * a));
    const int b = int(std::lround(qBlue(pixel) * (1 - a) + color.blue() * a));
    pixel = qRgb(r, g, b);
}

// Paints every pixel of the bounding box for which `inside` holds (coordinates in picture
// units, sampled at pixel centres).
void paint(QImage &image, double x0, double y0, double x1, double y1, const QColor &color,
           const std::function<bool(double, double)> &inside) {
    // The box is cut to the image, so shapes may reach over its border. The right and bottom
    // limits are exclusive and rounded outwards; the extra pixels do no harm because `inside`
    // decides on each one.
    const int left = std::max(0, int(std::floor(x0 * kSupersample)));
    const int top = std::max(0, int(std::floor(y0 * kSupersample)));
    const int right = std::min(image.width(), int(std::ceil(x1 * kSupersample)) + 1);
    const int bottom = std::min(image.height(), int(std::ceil(y1 * kSupersample)) + 1);
    for (int py = top; py < bottom; ++py) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(py));
        for (int px = left; px < right; ++px) {
            const double x = (px + 0.5) / kSupersample;
            const double y = (py + 0.5) / kSupersample;
            if (inside(x, y))
                blend(line[px], color);
        }
    }
}

// Throws a Json exception when the element is missing or not a number, so a shape with too few
// values makes the whole picture fail.
double num(const Json &array, size_t index) {
    return array.at(index).get<double>();
}

// The first key found, in the order of the branches, decides the kind of shape. A shape with none
// of these keys paints nothing.
void drawShape(QImage &image, const Json &shape) {
    const QColor color = colorOf(shape);
    if (shape.contains("rect")) {
        const Json &r = shape["rect"];
        const double x = num(r, 0), y = num(r, 1), w = num(r, 2), h = num(r, 3);
        const double radius = shape.value("radius", 0.0);
        paint(image, x, y, x + w, y + h, color, [=](double px, double py) {
            if (px < x || px > x + w || py < y || py > y + h)
                return false;
            // Takes the nearest point of the rectangle shrunk by the radius and compares the
            // distance, which rounds the corners. For a 100 by 40 rectangle at the origin with
            // radius 10, the point (2, 2) is about 11.3 from (10, 10) and stays unpainted. With
            // radius 0 the distance is 0 inside.
            const double cx = std::clamp(px, x + radius, x + w - radius);
            const double cy = std::clamp(py, y + radius, y + h - radius);
            return std::hypot(px - cx, py - cy) <= radius;
        });
    } else if (shape.contains("circle")) {
        const Json &c = shape["circle"];
        const double cx = num(c, 0), cy = num(c, 1), r = num(c, 2);
        paint(image, cx - r, cy - r, cx + r, cy + r, color,
              [=](double px, double py) { return std::hypot(px - cx, py - cy) <= r; });
    } else if (shape.contains("ring")) {
        const Json &c = shape["ring"];
        const double cx = num(c, 0), cy = num(c, 1), r = num(c, 2), t = num(c, 3);
        paint(image, cx - r - t, cy - r - t, cx + r + t, cy + r + t, color,
              [=](double px, double py) {
                  // The radius runs along the middle of the band: radius 20 and thickness 4 paint
                  // the distances from 18 to 22.
                  return std::abs(std::hypot(px - cx, py - cy) - r) <= t / 2;
              });
    } else if (shape.contains("line")) {
        const Json &l = shape["line"];
        const double ax = num(l, 0), ay = num(l, 1), bx = num(l, 2), by = num(l, 3);
        const double half = num(l, 4) / 2;
        paint(image, std::min(ax, bx) - half, std::min(ay, by) - half, std::max(ax, bx) + half,
              std::max(ay, by) + half, color, [=](double px, double py) {
                  const double dx = bx - ax, dy = by - ay;
                  const double length2 = dx * dx + dy * dy;
                  // Position of the closest point on the segment, from 0 at the start to 1 at the
                  // end. Clamping gives the line round ends, and a line of zero length becomes a
                  // dot instead of dividing by zero.
                  const double t =
                      length2 > 0
                          ? std::clamp(((px - ax) * dx + (py - ay) * dy) / length2, 0.0, 1.0)
                          : 0.0;
                  return std::hypot(px - (ax + t * dx), py - (ay + t * dy)) <= half;
              });
    } else if (shape.contains("poly")) {
        std::vector<std::pair<double, double>> points;
        // Reversed extremes, so the first point sets all four. With no points the box stays
        // reversed and paint() never calls the test, which relies on at least one point.
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (const Json &p : shape["poly"]) {
            points.emplace_back(num(p, 0), num(p, 1));
            x0 = std::min(x0, points.back().first);
            y0 = std::min(y0, points.back().second);
            x1 = std::max(x1, points.back().first);
            y1 = std::max(y1, points.back().second);
        }
        paint(image, x0, y0, x1, y1, color, [&points](double px, double py) {
            bool in = false;
            // Even-odd rule: each edge crossed to the right of the point flips the result. j
            // starts at the last point, which closes the outline.
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const auto [xi, yi] = points[i];
                const auto [xj, yj] = points[j];
                // The first condition holds only when the edge's ends lie on different sides of
                // py, so yj - yi is never zero in the division.
                if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
                    in = !in;
            }
            return in;
        });
    }
}

QByteArray render(const Json &description) {
    const int width = description.value("width", 480);
    const int height = description.value("height", 320);
    QImage image(width * kSupersample, height * kSupersample, QImage::Format_RGB32);
    const Json background = description.value("background", Json::array({"#0E7C86", "#0B5F66"}));
    const QColor from(QString::fromStdString(background.at(0).get<std::string>()));
    // Only the first and last colours count, so a single entry gives a plain background. An empty
    // array has already thrown at the line above.
    const QColor to(
        QString::fromStdString(background.at(background.size() - 1).get<std::string>()));
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Diagonal gradient from the top left to the bottom right.
            const double t = (double(x) / image.width() + double(y) / image.height()) / 2;
            line[x] = qRgb(int(from.red() + (to.red() - from.red()) * t),
                           int(from.green() + (to.green() - from.green()) * t),
                           int(from.blue() + (to.blue() - from.blue()) * t));
        }
    }
    // Painted in file order, so later shapes cover earlier ones.
    for (const Json &shape : description.value("shapes", Json::array()))
        drawShape(image, shape);
    const QImage scaled =
        image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    scaled.save(&buffer, "PNG");
    return bytes;
}

} // namespace

MediaLibrary MediaLibrary::load(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    MediaLibrary library;
    // Parsing without exceptions yields a discarded value for broken JSON. That is not an object
    // either, so one check covers both cases.
    library.m_descriptions = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (!library.m_descriptions.is_object())
        throw std::runtime_error("malformed media file");
    return library;
}

// Looks only at the descriptions: a name can be present here and still give no picture when its
// description is faulty.
bool MediaLibrary::contains(const QString &name) const {
    return m_descriptions.contains(name.toStdString());
}

std::optional<QByteArray> MediaLibrary::png(const QString &name) {
    const auto cached = m_cache.constFind(name);
    if (cached != m_cache.cend())
        return *cached;
    const auto it = m_descriptions.find(name.toStdString());
    if (it == m_descriptions.end())
        return std::nullopt;
    QByteArray bytes;
    try {
        bytes = render(*it);
    } catch (const Json::exception &) {
        return std::nullopt;
    }
    // Only successful renderings are kept; a faulty description is tried again at each request.
    m_cache.insert(name, bytes);
    return bytes;
}
