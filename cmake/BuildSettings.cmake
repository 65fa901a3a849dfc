# Build settings compiled into the program. There are no configuration files,
# options or environment variables at run time: these cache variables are all.

set(VELTORA_SERVICE_ORIGIN "" CACHE STRING "Origin of the course service, e.g. https://example.org (no trailing slash)")
set(VELTORA_WEBSITE_ORIGIN "" CACHE STRING "Origin of the course website (defaults to the service origin)")
set(VELTORA_BRAND_KEY "solvina" CACHE STRING "Key of the brand this build serves")
set(VELTORA_CONTENT_KEY "" CACHE STRING "Content master key: 48 characters of the base64 alphabet")
option(VELTORA_RELEASE_CHECKS "Refuse development settings (set by the release preset)" OFF)

if(VELTORA_SERVICE_ORIGIN STREQUAL "")
  message(FATAL_ERROR "VELTORA_SERVICE_ORIGIN is not set; configure with a preset (cmake --preset dev)")
endif()
if(VELTORA_WEBSITE_ORIGIN STREQUAL "")
  set(VELTORA_WEBSITE_ORIGIN "${VELTORA_SERVICE_ORIGIN}")
endif()

# An origin is https, or plain http only towards a loopback address.
function(veltora_check_origin name value)
  if(value MATCHES "/$")
    message(FATAL_ERROR "${name} must not end with a slash: ${value}")
  endif()
  if(value MATCHES "^https://[^/]+$")
    return()
  endif()
  if(value MATCHES "^http://(127\\.[0-9]+\\.[0-9]+\\.[0-9]+|localhost|\\[::1\\])(:[0-9]+)?$")
    return()
  endif()
  message(FATAL_ERROR "${name} must be an https:// origin (plain http:// only for loopback): ${value}")
endfunction()

veltora_check_origin(VELTORA_SERVICE_ORIGIN "${VELTORA_SERVICE_ORIGIN}")
veltora_check_origin(VELTORA_WEBSITE_ORIGIN "${VELTORA_WEBSITE_ORIGIN}")

string(LENGTH "${VELTORA_CONTENT_KEY}" _veltora_key_length)
if(NOT _veltora_key_length EQUAL 48 OR NOT VELTORA_CONTENT_KEY MATCHES "^[A-Za-z0-9+/=]+$")
  message(FATAL_ERROR "VELTORA_CONTENT_KEY must be 48 characters of the base64 alphabet")
endif()

if(NOT VELTORA_BRAND_KEY MATCHES "^[a-z]+$")
  message(FATAL_ERROR "VELTORA_BRAND_KEY must be a lower-case key: ${VELTORA_BRAND_KEY}")
endif()

if(VELTORA_RELEASE_CHECKS)
  if(NOT VELTORA_SERVICE_ORIGIN MATCHES "^https://")
    message(FATAL_ERROR "A release build needs an https:// VELTORA_SERVICE_ORIGIN")
  endif()
  if(VELTORA_CONTENT_KEY STREQUAL "VeltoraDevelopmentContentKey0123456789abcdefghij")
    message(FATAL_ERROR "A release build needs the real VELTORA_CONTENT_KEY, not the development key")
  endif()
endif()
