# Editable table with batch update: pending rows (headless) and the view over them.
