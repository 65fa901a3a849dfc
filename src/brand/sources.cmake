# Files of src/brand, relative to src/.
