# Files of src/api, relative to src/.
