#pragma once

// The course sites the maker sells the practice product on. One build serves exactly one brand,
// chosen by the build's brand key; everything a screen shows of a brand comes from this table.

#include <QList>
#include <QString>
#include <QStringList>

struct Brand {
    QString key;
    QString siteCode;
    QString name;
    QString trade;
    QString tagline;
    QString description;

    // The brand of this build; the default brand when the build's key is not in the table.
    static const Brand &current();
    // The row of key; the default brand (solvina) when the table has no such key.
    static const Brand &forKey(const QString &key);
    // Every brand, in table order.
    static const QList<Brand> &all();

    QString logoAsset() const; // assets/brands/{key}_logo.png
    QString markAsset() const; // assets/brands/{key}_mark.png
    // The mark in the small sizes a window icon is shown at: assets/brands/icons/{key}_{size}.png
    QStringList windowIconAssets() const;
    QString websiteUrl() const; // {website origin}/{siteCode}
    QString orderUrl() const;   // the website's page to order or renew access
};
