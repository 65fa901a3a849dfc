# Files of src/state, relative to src/.
