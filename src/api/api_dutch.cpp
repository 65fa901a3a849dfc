/*
 * Translates the error codes of the service into the Dutch text a user reads. The error reader in
 * the API client calls it with the code and message of a failed answer, and puts the result into
 * the ApiException it builds.
 */
#include "api/api_client.h"

#include <QHash>

QString ApiClient::_dutch(const QString &code, const QString &message) {
    // Built once, on the first call, and only read afterwards. Lookup is by exact, case-sensitive
    // match, so a key must equal the code the service sends.
    static const QHash<QString, QString> messages = {
        {QStringLiteral("invalid_credentials"),
         QStringLiteral("E-mailadres of wachtwoord is niet juist.")},
        {QStringLiteral("no_products"),
         QStringLiteral("Dit account heeft geen producten om mee te oefenen.")},
        {QStringLiteral("no_account_for_site"),
         QStringLiteral("Dit account heeft geen producten voor deze site.")},
        {QStringLiteral("expired"),
         QStringLiteral("Je toegang is verlopen. Verleng je account via de website.")},
        {QStringLiteral("not_yet_valid"), QStringLiteral("Je account is nog niet actief.")},
        {QStringLiteral("demo_exercise_only"), QStringLiteral("In de demo kun je alleen oefenen.")},
        {QStringLiteral("product_not_found"),
         QStringLiteral("Je hebt geen toegang tot dit product.")},
        {QStringLiteral("invalid_selection"),
         QStringLiteral("Kies minstens één onderwerp met vragen.")},
        {QStringLiteral("already_submitted"), QStringLiteral("Deze toets is al ingeleverd.")},
        {QStringLiteral("invalid_attempt"),
         QStringLiteral("Deze toets is verlopen. Start een nieuwe.")},
        {QStringLiteral("result_not_found"), QStringLiteral("Resultaat niet gevonden.")},
        {QStringLiteral("no_questions"), QStringLiteral("Er zijn geen vragen voor deze keuze.")},
        {QStringLiteral("time_up"), QStringLiteral("De tijd voor dit examen is om.")},
        {QStringLiteral("login_required"), QStringLiteral("Log opnieuw in.")},
        {QStringLiteral("invalid_request"), QStringLiteral("Er klopt iets niet in het verzoek.")},
        {QStringLiteral("server_error"),
         QStringLiteral("Er ging iets mis op de server. Probeer het later opnieuw.")},
        {QStringLiteral("unknown_site"), QStringLiteral("Deze app hoort bij een onbekende site.")},
        {QStringLiteral("unauthorized"), QStringLiteral("Je sessie is verlopen. Log opnieuw in.")},
        {QStringLiteral("invalid_token"), QStringLiteral("Je sessie is verlopen. Log opnieuw in.")},
    };
    // A code without an entry falls back to the message passed in: "time_up" gives the Dutch
    // sentence above whatever the service wrote, while an unlisted code keeps the service's own
    // text. That text is empty when the error body had no message, so a new code needs an entry to
    // be sure of a Dutch one.
    return messages.value(code, message);
}
