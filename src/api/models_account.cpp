// Readers of the sign-in and account records.

#include "api/json_read.h"

using namespace Read;

// Tries firstName, then alias, then name, and returns the first that is present and not blank,
// already trimmed. With firstName "  " and alias " Sam " the result is "Sam", and name is not
// looked at.
QString AppUser::displayName() const {
    for (const auto *candidate : {&firstName, &alias, &name}) {
        if (*candidate) {
            const QString trimmed = (*candidate)->trimmed();
            if (!trimmed.isEmpty())
                return trimmed;
        }
    }
    // Reached when all three are absent or blank; callers test the result with isEmpty().
    return QString();
}

// userId, email, languageCode and imageUrl are read here but do not reach the returned user.
AppUser AppUser::fromJson(const Json &json) {
    expectObject(json, "user");
    AppUser user;
    requiredInt(json, "userId");
    optText(json, "email");
    user.firstName = optText(json, "firstName");
    user.name = optText(json, "name");
    user.alias = optText(json, "alias");
    optText(json, "languageCode");
    optText(json, "imageUrl");
    return user;
}

Product Product::fromJson(const Json &json) {
    expectObject(json, "product");
    Product product;
    product.productId = requiredInt(json, "productId");
    product.name = textOr(json, "name");
    optText(json, "shortText");
    product.imageUrl = optText(json, "imageUrl");
    product.siteId = requiredInt(json, "siteId");
    optText(json, "siteCode");
    product.siteName = optText(json, "siteName");
    product.validUntil = _date(field(json, "validUntil"));
    intOr(json, "goodPercentage", 0);
    boolOr(json, "examAllMainSubjects");
    product.canDoExam = boolOr(json, "canDoExam");
    return product;
}

TokenResponse TokenResponse::fromJson(const Json &json) {
    expectObject(json, "token answer");
    TokenResponse response;
    response.accessToken = textOr(json, "accessToken");
    // Without a date the expiry becomes the moment of reading, so a later comparison with the
    // clock finds it already past.
    response.expiresAt = _date(field(json, "expiresAt")).value_or(QDateTime::currentDateTime());
    response.isDemo = boolOr(json, "isDemo");
    // Nothing here catches an exception from the nested readers, so a failure in the user or a
    // product means no response at all, not a half-filled one.
    response.user = AppUser::fromJson(requiredObject(json, "user"));
    response.products = listOf(json, "products", &Product::fromJson);
    return response;
}

// Takes the same user and products as TokenResponse::fromJson, but carries no token and no expiry.
MeResponse MeResponse::fromJson(const Json &json) {
    expectObject(json, "profile");
    MeResponse response;
    response.isDemo = boolOr(json, "isDemo");
    response.user = AppUser::fromJson(requiredObject(json, "user"));
    response.products = listOf(json, "products", &Product::fromJson);
    return response;
}

SiteInfo SiteInfo::fromJson(const Json &json) {
    expectObject(json, "site");
    SiteInfo site;
    textOr(json, "siteCode");
    optText(json, "name");
    optText(json, "logoUrl");
    site.heroImageUrl = optText(json, "heroImageUrl");
    // Only the shape is checked: a null pointer passes, any value other than an array throws, and
    // the entries are not stored in site.
    const Json *heroImages = field(json, "heroImageUrls");
    if (heroImages && !heroImages->is_array())
        throw ParseError("heroImageUrls: expected an array");
    return site;
}
