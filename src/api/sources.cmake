# Files of src/api, relative to src/.
list(APPEND VELTORA_SOURCES
  api/answer_body.cpp api/answer_body.h
  api/api_client.cpp api/api_client.h
  api/api_dutch.cpp
  api/api_exception.h
  api/api_operations.cpp
  api/client_errors.h
  api/content_crypto.cpp api/content_crypto.h
  api/content_key.cpp
  api/http_exchange.cpp api/http_exchange.h
  api/json_date.cpp
  api/json_read.cpp api/json_read.h
  api/models.h
  api/models_account.cpp
  api/models_practice.cpp
  api/models_results.cpp
  api/utf8.cpp api/utf8.h
)
