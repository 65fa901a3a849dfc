/*
 * Builds the brand table on first use and keeps it until the program ends, so the references the
 * lookups hand out stay valid. The build's key is resolved to a row once, and later calls return
 * that same row. Asset paths and web addresses are not stored but put together from the row's key
 * and site code.
 */
#include "brand/brand.h"

#include "build_settings.h"

namespace {

QList<Brand> makeTable() {
    const QString description = QStringLiteral(
        "Oefen per onderwerp, doe proefexamens en zie precies waar je nog punten laat liggen.");
    auto row = [&](const char *key, const char *site, const char *trade, const char *tagline) {
        // Fills the fields in the order Brand declares them; site serves as both siteCode and
        // name.
        return Brand{QString::fromUtf8(key),   QString::fromUtf8(site),    QString::fromUtf8(site),
                     QString::fromUtf8(trade), QString::fromUtf8(tagline), description};
    };
    return {
        row("solvina", "Solvinaro", "solvina", "Slaag voor je solvina-examen"),
        row("brekka", "Brekkaro", "brekka", "Slaag voor je brekkaexamen"),
        row("cendra", "Cendraro", "cendraspecialist", "Slaag voor je examen cendraspecialist"),
        row("dumola", "Dumolaro", "dumola", "Slaag voor je dumola-examen"),
    };
}

} // namespace

const QList<Brand> &Brand::all() {
    static const QList<Brand> table = makeTable();
    return table;
}

const Brand &Brand::forKey(const QString &key) {
    for (const Brand &brand : all()) {
        if (brand.key == key)
            return brand;
    }
    // Needs a table with at least one row; moving another row to the top changes the default
    // brand.
    return all().first();
}

const Brand &Brand::current() {
    static const Brand &brand = forKey(QString::fromUtf8(BuildSettings::brandKey));
    return brand;
}

QString Brand::logoAsset() const {
    return QStringLiteral("assets/brands/%1_logo.png").arg(key);
}

QString Brand::markAsset() const {
    return QStringLiteral("assets/brands/%1_mark.png").arg(key);
}

QStringList Brand::windowIconAssets() const {
    QStringList assets;
    for (const int size : {16, 24, 32, 48, 64})
        assets.append(QStringLiteral("assets/brands/icons/%1_%2.png").arg(key).arg(size));
    return assets;
}

QString Brand::websiteUrl() const {
    // The slash is added here, so the origin is expected without one at its end.
    return QString::fromUtf8(BuildSettings::websiteOrigin) + QLatin1Char('/') + siteCode;
}

QString Brand::orderUrl() const {
    return websiteUrl() + QStringLiteral("/home/products?languageCode=NL");
}
