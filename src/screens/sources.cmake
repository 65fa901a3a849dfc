# Files of src/screens, relative to src/.
