# Files of src/widgets, relative to src/.
