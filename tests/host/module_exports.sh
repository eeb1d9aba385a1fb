#!/usr/bin/env bash
# The module library exports exactly the entry points the host calls and the print layouts
# (ex_*, which test_layouts also compares with the layouts built); executa_devolucao opens the
# return wizard over the host's return screen, executa_nfse the eDoc workspace's NFS-e tab.
set -euo pipefail
exports=$(nm -D --defined-only "$1" | awk '$2 == "T" {print $3}' | sort)
expected=$(printf '%s\n' DBSync DBXSync LibExit executa_devolucao executa_faturamento executa_nfse \
  ex_impressao_nota_saida_masquedo ex_impressao_nota_saida_masquedo_pescoba ex_impressao_nota_saida_masquedo_velquira \
  ex_impressao_boleto_quorvela ex_imprime_boletos_nota_saida_banco_do_brasil ex_imprime_boletos_nota_saida_bradesco \
  ex_imprime_boletos_nota_saida_credinosp ex_imprime_boletos_nota_saida_real \
  ex_impressao_duplicata_hondarvo ex_impressao_duplicata_lodrinha ex_impressao_duplicata_ostravelense \
  ex_impressao_duplicata_vescadura ex_impressao_duplicata_quorvela \
  ex_impressao_nota_saida_masquedo_continuo ex_impressao_nota_saida_sorvanta ex_impressao_nota_saida_masquedo_orlandil \
  ex_ImpressaoNotaSaidaCotrivalia ex_impressao_nota_saida_marvesto ex_impressao_nota_saida_avulsa_servico_Fonsequis | sort)
# The Lodrinha and Tuvalco forms.
expected=$(printf '%s\n' $expected ex_impressao_nota_saida_lodrinha ex_ImpressaoNotaSaidaLodrinhaNovo \
  ex_impressao_nota_saida_tuvalco ex_impressao_nota_saida_tuvalconorte | sort)
# The full-page sanitary certificates.
expected=$(printf '%s\n' $expected ex_impressao_certificado_sanitario_masquedo ex_impressao_certificado_sanitario_masquedo_sorvanta \
  ex_impressao_certificado_sanitario_masquedo_orlandil ex_ImpressaoCertificadoSanitarioMasquedoTrevala \
  ex_impressao_certificado_sanitario_ernosta | sort)
# The item-line certificates and permits, the medium certificates and the Tuvalco permit.
expected=$(printf '%s\n' $expected ex_impressao_certificado_sanitario_quorvela ex_impressao_certificado_sanitario_dorvinhal \
  ex_impressao_certificado_sanitario_ruvaldi ex_impressaoGuiaTransitoKestrova ex_impressao_guia_transito_kestrova_mirabuena \
  ex_impressao_guia_transito_salvetrin ex_impressao_guia_transito_dorvinhal ex_ImpressaoGuiaTransitoRuvaldi \
  ex_impressao_certificado_sanitario_tuvalco ex_impressao_certificado_sanitario_tuvalconorte \
  ex_impressao_certificado_sanitario_vantrelo ex_impressao_certificado_sanitario_brascorne \
  ex_impressao_certificado_sanitario_hondarvo ex_impressao_guia_transito_tuvalco | sort)
# The return invoices.
expected=$(printf '%s\n' $expected ex_impressao_nota_devolucao_masquedo_velquira ex_impressao_nota_devolucao_masquedo_Pecsoba \
  ex_impressao_nota_devolucao_masquedo ex_impressao_nota_devolucao_masquedo_continuo ex_ImpressaoNotaDevolucaoCotrivalia \
  ex_impressao_nota_devolucao_tolvemarsa ex_ImpressaoNotaDevolucaoPelvit | sort)
# The one-job outgoing-invoice forms.
expected=$(printf '%s\n' $expected ex_impressao_nota_saida_quorvela | sort)
# The full-page transit permits and the certificates and permits with a footer block.
expected=$(printf '%s\n' $expected ex_impressao_guia_transito_masquedo ex_impressao_guia_transito_masquedo_sorvanta \
  ex_ImpressaoGuiaTransitoMasquedoTrevala ex_impressao_guia_transito_fonsequi ex_impressao_guia_transito_trevala \
  ex_impressao_certificado_sanitario_vacorina ex_impressao_certificado_sanitario_avulso_tlwbeef \
  ex_impressao_certificado_sanitario_kvd_alimentos ex_impressao_guia_transito_vacorina \
  ex_impressao_guia_transito_avulso_tlwbeef ex_impressao_guia_transito_kvd_alimentos | sort)
# The stand-alone invoices of the host's manual-invoice screen.
expected=$(printf '%s\n' $expected ex_impressao_nota_avulsa_zelmor ex_impressao_nota_avulsa_tuvalco \
  ex_impressao_nota_avulsa_tuvalconorte | sort)
# The return invoices on continuation sheets.
expected=$(printf '%s\n' $expected ex_impressao_nota_devolucao_vantrelo \
  ex_impressao_nota_devolucao_brascorne ex_impressao_nota_devolucao_dunkarvo \
  ex_impressao_nota_devolucao_masquedo_sorvanta ex_impressao_nota_devolucao_masquedo_orlandil | sort)
# The Masquedo stand-alone invoices.
expected=$(printf '%s\n' $expected ex_impressao_nota_avulsa_masquedo_velquira ex_impressao_nota_avulsa_masquedo_pescoba \
  ex_impressao_nota_avulsa_masquedo ex_impressao_nota_avulsa_masquedo_continuo ex_impressao_nota_avulsa_masquedo_sorvanta \
  ex_impressao_nota_avulsa_masquedo_orlandil | sort)
# The outgoing-invoice forms with a job per note.
expected=$(printf '%s\n' $expected ex_impressao_nota_saida_vantrelo | sort)
# The one-job form with word-wrapped observations.
expected=$(printf '%s\n' $expected ex_impressao_nota_saida_ostravelense | sort)
# The continued forms with a job per note in the preview.
expected=$(printf '%s\n' $expected ex_impressao_nota_saida_brascorne ex_impressao_nota_saida_dunkarvo | sort)
# The Hondarvo, Lodrinha and Pelustra stand-alone invoices.
expected=$(printf '%s\n' $expected ex_impressao_nota_avulsa_hondarvo ex_impressao_nota_avulsa_lodrinha \
  ex_ImpressaoNotaAvulsaLodrinhaNovo ex_impressao_nota_avulsa_pelustra | sort)
# The numbered return invoices.
expected=$(printf '%s\n' $expected ex_impressao_nota_devolucao_marvesto ex_impressao_nota_devolucao_vantrelokm \
  ex_impressao_nota_devolucao_lodrinha ex_ImpressaoNotaDevolucaoLodrinhaNovo ex_impressao_nota_devolucao_tuvalconorte \
  ex_impressao_nota_devolucao_quorvela | sort)
# The Palmegrine return invoice.
expected=$(printf '%s\n' $expected ex_impressao_nota_devolucao_palmegrine | sort)
# The forms with a job per note behind the set-up dialog and a 20-line body.
expected=$(printf '%s\n' $expected ex_impressao_nota_saida_lintaspe ex_impressao_nota_saida_tolvemarsa \
  ex_ImpressaoNotaSaidaPelvit | sort)
# The Marvesto, Fonsequis Terpelonga and Cotrivalia stand-alone invoices.
expected=$(printf '%s\n' $expected ex_impressao_nota_avulsa_marvesto ex_ImpressaoNotaAvulsaFonsequisTerpelonga \
  ex_ImpressaoNotaAvulsaCotrivalia | sort)
# The Lintaspe stand-alone invoice.
expected=$(printf '%s\n' $expected ex_impressao_nota_avulsa_lintaspe | sort)
# The VantreloKM outgoing invoice.
expected=$(printf '%s\n' $expected ex_impressao_nota_saida_vantrelokm | sort)
# The Vescadura return invoice; with it every return-invoice form has its export.
expected=$(printf '%s\n' $expected ex_impressao_nota_devolucao_vescadura | sort)
# The Palmegrin and Vescadura outgoing invoices.
expected=$(printf '%s\n' $expected ex_impressao_nota_saida_palmegrin ex_impressao_nota_saida_vescadura | sort)
# The Tolvemarsa and Pelvit stand-alone invoices.
expected=$(printf '%s\n' $expected ex_impressao_nota_avulsa_tolvemarsa ex_ImpressaoNotaAvulsaPelvit | sort)
# The Palmegrin stand-alone invoice.
expected=$(printf '%s\n' $expected ex_impressao_nota_avulsa_palmegrin | sort)
# The Vantrelo and VantreloKM stand-alone invoices.
expected=$(printf '%s\n' $expected ex_impressao_nota_avulsa_vantrelo ex_impressao_nota_avulsa_vantrelokm | sort)
# The Quorvela stand-alone invoice.
expected=$(printf '%s\n' $expected ex_impressao_nota_avulsa_quorvela | sort)
# The Vescadura stand-alone invoice (Quinvel and Brumaspe have no export of their own).
expected=$(printf '%s\n' $expected ex_impressao_nota_avulsa_vescadura | sort)
# The Brascorne and Dunkarvo stand-alone invoices.
expected=$(printf '%s\n' $expected ex_impressao_nota_avulsa_brascorne ex_impressao_nota_avulsa_dunkarvo | sort)
# The Galvestra stand-alone invoice.
expected=$(printf '%s\n' $expected ex_impressao_nota_avulsa_galvestra | sort)
devolucoes="ex_impressao_nota_devolucao_masquedo_velquira ex_impressao_nota_devolucao_masquedo_Pecsoba
  ex_impressao_nota_devolucao_masquedo ex_impressao_nota_devolucao_masquedo_continuo ex_ImpressaoNotaDevolucaoCotrivalia
  ex_impressao_nota_devolucao_tolvemarsa ex_ImpressaoNotaDevolucaoPelvit ex_impressao_nota_devolucao_vantrelo
  ex_impressao_nota_devolucao_brascorne ex_impressao_nota_devolucao_dunkarvo ex_impressao_nota_devolucao_masquedo_sorvanta
  ex_impressao_nota_devolucao_masquedo_orlandil ex_impressao_nota_devolucao_marvesto ex_impressao_nota_devolucao_vantrelokm
  ex_impressao_nota_devolucao_lodrinha ex_ImpressaoNotaDevolucaoLodrinhaNovo ex_impressao_nota_devolucao_tuvalconorte
  ex_impressao_nota_devolucao_quorvela ex_impressao_nota_devolucao_palmegrine ex_impressao_nota_devolucao_vescadura"
if [ "$(printf '%s\n' $devolucoes | sort -u | wc -l)" != 20 ]; then
  echo "the return-invoice list is not the 20 forms"; exit 1
fi
for e in $devolucoes; do
  # grep reads the whole list: with -q it may stop early and the writer's SIGPIPE fails the pipe.
  if ! printf '%s\n' $exports | grep -x "$e" >/dev/null; then
    echo "return-invoice export missing: $e"; exit 1
  fi
done
if [ "$exports" != "$expected" ]; then
  echo "exports differ:"; diff <(echo "$expected") <(echo "$exports") || true
  exit 1
fi
