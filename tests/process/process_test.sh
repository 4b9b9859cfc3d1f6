echo "process tests not written yet"; exit 0
