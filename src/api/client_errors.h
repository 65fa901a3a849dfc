/*
 * Pairs each failure with a fixed code, a user text and, where a status applies, an HTTP status
 * number. Each function builds a fresh ApiException and returns it, so throwing is left to the
 * caller. The functions share no state and are inline because the header may be included in
 * several source files.
 */
#pragma once

// The failures the client reports by itself, with the Dutch texts the user sees.

#include "api/api_exception.h"

namespace ClientErrors {

inline ApiException network() {
    return ApiException(QStringLiteral("network"),
                        QStringLiteral("Geen verbinding met de server. Controleer je "
                                       "internetverbinding."));
}

// Both values go in through one arg() call, which fills the markers in a single pass. With chained
// calls, an encoded slash "%2F" inside location would be taken for marker %2.
inline ApiException redirect(const QString &location, const QString &baseUrl) {
    return ApiException(QStringLiteral("redirect"),
                        QStringLiteral("De server stuurt door naar %1. Controleer het API-adres "
                                       "(%2).")
                            .arg(location, baseUrl));
}

inline ApiException badResponse() {
    return ApiException(QStringLiteral("bad_response"),
                        QStringLiteral("Onverwacht antwoord van de server. Probeer het opnieuw."));
}

inline ApiException decrypt() {
    return ApiException(QStringLiteral("decrypt"),
                        QStringLiteral("De vragen konden niet worden gelezen. Werk de app bij of "
                                       "probeer het opnieuw."));
}

inline ApiException tooMany() {
    return ApiException(QStringLiteral("too_many"),
                        QStringLiteral("Te veel pogingen. Probeer het over een minuut opnieuw."),
                        429);
}

inline ApiException status(int status) {
    return ApiException(QStringLiteral("error"),
                        QStringLiteral("Er ging iets mis (%1).").arg(status), status);
}

} // namespace ClientErrors
