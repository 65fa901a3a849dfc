/*
 * Turns an error code into a complete error answer: fail looks the code up through messageFor and
 * passes status, code and text on to HttpResponse::error. The table is built once, on the first
 * lookup, and only read afterwards.
 */
#include "error_texts.h"

#include <QHash>

namespace Wire {

// Dutch texts of the service's own error answers.
const char *messageFor(const QString &code) {
    // The values point to string literals, which live as long as the program, so the returned
    // pointer stays valid for callers. Two codes may share a text, as unauthorized and
    // invalid_token do, while the client can still tell them apart by code.
    static const QHash<QString, const char *> messages = {
        {QStringLiteral("invalid_credentials"), "E-mailadres of wachtwoord is niet juist."},
        {QStringLiteral("no_products"), "Dit account heeft geen producten om mee te oefenen."},
        {QStringLiteral("no_account_for_site"), "Dit account heeft geen producten voor deze site."},
        {QStringLiteral("expired"), "Je toegang is verlopen. Verleng je account via de website."},
        {QStringLiteral("not_yet_valid"), "Je account is nog niet actief."},
        {QStringLiteral("demo_exercise_only"), "In de demo kun je alleen oefenen."},
        {QStringLiteral("product_not_found"), "Je hebt geen toegang tot dit product."},
        {QStringLiteral("invalid_selection"), "Kies minstens één onderwerp met vragen."},
        {QStringLiteral("already_submitted"), "Deze toets is al ingeleverd."},
        {QStringLiteral("invalid_attempt"), "Deze toets is verlopen. Start een nieuwe."},
        {QStringLiteral("result_not_found"), "Resultaat niet gevonden."},
        {QStringLiteral("no_questions"), "Er zijn geen vragen voor deze keuze."},
        {QStringLiteral("time_up"), "De tijd voor dit examen is om."},
        {QStringLiteral("invalid_request"), "Er klopt iets niet in het verzoek."},
        {QStringLiteral("server_error"),
         "Er ging iets mis op de server. Probeer het later opnieuw."},
        {QStringLiteral("unknown_site"), "Deze app hoort bij een onbekende site."},
        {QStringLiteral("unauthorized"), "Je sessie is verlopen. Log opnieuw in."},
        {QStringLiteral("invalid_token"), "Je sessie is verlopen. Log opnieuw in."},
        {QStringLiteral("too_many_attempts"),
         "Te veel pogingen. Probeer het over een minuut opnieuw."},
        {QStringLiteral("not_found"), "Niet gevonden."},
        {QStringLiteral("method_not_allowed"), "Deze methode wordt hier niet ondersteund."},
    };
    // The default is an empty string, as a missing key would otherwise give a null pointer.
    return messages.value(code, "");
}

HttpResponse fail(int status, const char *code) {
    const QString c = QString::fromLatin1(code);
    // The texts hold letters outside ASCII, such as the accents in "één", and need UTF-8 decoding;
    // the codes are plain ASCII, so Latin-1 is enough for them.
    return HttpResponse::error(status, c, QString::fromUtf8(messageFor(c)));
}

} // namespace Wire
