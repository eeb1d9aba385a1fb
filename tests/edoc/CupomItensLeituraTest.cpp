// The coupon's item amounts and their totals: the writer reads the numbers as they are and
// formats them itself. The statements that formatted each amount in SQL (FORMAT_VALOR_NFCE per
// column) are kept here as the references: over a generated set of items (halves at the last
// place, four-place quantities and rates, negatives, zeros, Nulls, every rule family of keys)
// every amount line the text writes holds the reference's value for that item, and every
// unconditional key is written exactly where the reference has a value; the totals the text
// writes are the reference's lines, in its order, for each tax regime, layout and item set; the
// header the text writes is the former header statement's lines (what the parts ask of the
// coupon then read by a statement of its own, the intermediary indicator by its result), for
// natures tied, Null and missing, both kinds of text and technical note 1.10 in force or not;
// the header's technical note days are the routine's, for company and general days, models,
// environments and a coupon of no company.
#include "CupomEnvioFixture.h"

#include "edoc/U_eDoc_LeituraTX2.h"
#include "edoc/U_eDoc_SQL.h"

#include <QSet>

#include <functional>
#include <map>

namespace {

// Reference for the item amounts. The ORDER BY carries the test: row n of this result is compared
// with the text's n-th INCLUIRITEM block, so a changed order would compare amounts of different
// items. The joins are outer and no column comes from them. Discount and surcharge add two columns
// with NVL on each part, so one Null part counts as zero instead of making the sum Null. TRIBUTOS
// takes the approximate amount only when it is above zero, otherwise the total one, with Null as
// 0.
const char *const kReferenciaItens =
    "SELECT I.ID_CUPOM_ITEM,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.QUANTIDADE, 4) QUANTIDADE,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.VALOR_UNITARIO, 2) VALOR_UNITARIO,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.VALOR_TOTAL, 2) VALOR_TOTAL,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.ICMS_BASE, 2) ICMS_BASE,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.ICMS_ALIQUOTA, 2) ICMS_ALIQUOTA,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.ICMS_VALOR, 2) ICMS_VALOR,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.ICMS_REDUCAO, 2) ICMS_REDUCAO,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.ICMS_ST_MVA, 2) ICMS_ST_MVA,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.ICMS_ST_BASE, 2) ICMS_ST_BASE,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.ICMS_ST_ALIQUOTA, 2) ICMS_ST_ALIQUOTA,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.ICMS_ST_VALOR, 2) ICMS_ST_VALOR,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.ICMS_CREDITO_SN_ALIQUOTA, 2) ICMS_CREDITO_SN_ALIQUOTA,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.ICMS_CREDITO_SN_VALOR, 2) ICMS_CREDITO_SN_VALOR,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.VALOR_DESONERACAO_BENEFICIO, 2) VALOR_DESONERACAO,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.IPI_BASE, 2) IPI_BASE,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.IPI_ALIQUOTA, 2) IPI_ALIQUOTA,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.IPI_VALOR, 2) IPI_VALOR,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.PIS_BASE, 2) PIS_BASE,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.PIS_ALIQUOTA, 2) PIS_ALIQUOTA,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.PIS_VALOR, 2) PIS_VALOR,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.COFINS_BASE, 2) COFINS_BASE,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.COFINS_ALIQUOTA, 2) COFINS_ALIQUOTA,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.COFINS_VALOR, 2) COFINS_VALOR,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(NVL(I.VALOR_DESCONTO, 0) + NVL(I.VALOR_DESCONTO_VENDA, 0), 2) DESCONTO,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(NVL(I.VALOR_ACRESCIMO, 0) + NVL(I.VALOR_ACRESCIMO_VENDA, 0), 2) ACRESCIMO,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(CASE WHEN NVL(I.VALOR_TRIBUTOS_APROXIMADO, 0) > 0 THEN I.VALOR_TRIBUTOS_APROXIMADO\n"
    "                                        ELSE NVL(I.VALOR_TOTAL_TRIBUTOS, 0) END, 2) TRIBUTOS\n"
    "  FROM NOVRA_PDV.CUPOM_ITEM I\n"
    "  LEFT JOIN NOVRA_PDV.PRODUTO P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO\n"
    "  LEFT JOIN NOVRA_PDV.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL\n"
    "  LEFT JOIN NOVRA_PDV.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA = I.CODIGO_NATUREZA\n"
    " WHERE I.ID_CUPOM = :P_ID_CUPOM\n"
    " ORDER BY I.SEQUENCIAL_INS, I.ID_CUPOM_ITEM";

// Codes whose items count in the base and ICMS totals. It is a macro and not a constant because it
// is pasted between adjacent string literals to form one SQL text. Of the codes the tests use,
// '000' and '020' are only here, '201' only in CST_ST, '010', '090' and '900' in both, and '060'
// and '101' in neither.
#define CST_BASE "'000','010','020','051','070','090','100','110','120','151','170','190','200','210','220','251','270','290','900'"
// Codes whose items count in the substitution totals, and so in VNF_W16, which adds the
// substitution value. An item of any other code may hold ICMS_ST amounts without changing a total.
#define CST_ST "'010','030','070','090','110','130','170','190','201','202','210','230','270','290','900'"
// Reference for the totals. With aggregates and no GROUP BY it gives exactly one row even when the
// coupon has no items; the sums are then Null and NVL turns them into 0.00. The columns stand in
// the order the text must have, except the last, ID_CUPOM, which is only a key and is left out by
// the test. Under layout 3.10 four columns are Null and give no line, so 17 lines are expected
// instead of 21.
const char *const kReferenciaTotais =
    "SELECT\n"
    "       CASE WHEN NVL(SUM(CASE WHEN I.ICMS_CST IN (" CST_BASE ") THEN I.ICMS_BASE END), 0) = 0\n"
    "              OR (MAX(E.REGIME_TRIBUTARIO) = 1 AND :PEXISTECST900 = 0) THEN '0.00'\n"
    "            ELSE NOVRA_PDV.FORMAT_VALOR_NFCE(SUM(CASE WHEN I.ICMS_CST IN (" CST_BASE ") THEN I.ICMS_BASE END), 2) END VBC_W03,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(CASE WHEN I.ICMS_CST IN (" CST_BASE ") THEN I.ICMS_VALOR END), 0), 2) VICMS_W04,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(CASE WHEN I.ICMS_CST IN (" CST_ST ") THEN I.ICMS_ST_BASE END), 0), 2) VBCST_W05,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(CASE WHEN I.ICMS_CST IN (" CST_ST ") THEN I.ICMS_ST_VALOR END), 0), 2) VST_W06,\n"
    "       CASE WHEN :PVERSAO_XML_NFE = '3.10' THEN NULL ELSE '0.00' END VFCPST_W06A,\n"
    "       CASE WHEN :PVERSAO_XML_NFE = '3.10' THEN NULL ELSE '0.00' END VFCPSTRET_W06B,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(I.VALOR_TOTAL), 0), 2) VPROD_W07,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(I.IPI_VALOR), 0), 2) VII_W11,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(I.IPI_VALOR), 0), 2) VIPI_W12,\n"
    "       CASE WHEN :PVERSAO_XML_NFE = '3.10' THEN NULL ELSE NOVRA_PDV.FORMAT_VALOR_NFCE(0, 2) END VIPIDEVOL_W12A,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(I.PIS_VALOR), 0), 2) VPIS_W13,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(I.COFINS_VALOR), 0), 2) VCOFINS_W14,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(NVL(I.VALOR_ACRESCIMO, 0) + NVL(I.VALOR_ACRESCIMO_VENDA, 0)), 0), 2) VOUTRO_W15,\n"
    "       CASE WHEN NVL(SUM(NVL(I.VALOR_DESCONTO, 0) + NVL(I.VALOR_DESCONTO_VENDA, 0)), 0) = 0 THEN '0.00'\n"
    "            ELSE NOVRA_PDV.FORMAT_VALOR_NFCE(SUM(NVL(I.VALOR_DESCONTO, 0) + NVL(I.VALOR_DESCONTO_VENDA, 0)), 2) END VDESC_W10,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(I.VALOR_TOTAL), 0) - NVL(SUM(NVL(I.VALOR_DESCONTO, 0) + NVL(I.VALOR_DESCONTO_VENDA, 0)), 0)\n"
    "                                   + NVL(SUM(CASE WHEN I.ICMS_CST IN (" CST_ST ") THEN I.ICMS_ST_VALOR END), 0)\n"
    "                                   + NVL(SUM(NVL(I.VALOR_ACRESCIMO, 0) + NVL(I.VALOR_ACRESCIMO_VENDA, 0)), 0)\n"
    "                                   + NVL(SUM(I.IPI_VALOR), 0), 2) VNF_W16,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(CASE WHEN NVL(SUM(I.VALOR_TRIBUTOS_APROXIMADO), 0) > 0 THEN SUM(I.VALOR_TRIBUTOS_APROXIMADO)\n"
    "                                        ELSE NVL(SUM(I.VALOR_TOTAL_TRIBUTOS), 0) END, 2) VTOTTRIB_W16A,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(I.VALOR_DESONERACAO_BENEFICIO), 0), 2) VICMSDESON_W04A,\n"
    "       CASE WHEN :PVERSAO_XML_NFE = '3.10' THEN NULL ELSE '0.00' END VFCP_W04H,\n"
    "       '0.00' VFRETE_W08, '0.00' VSEG_W09, 9 MODFRETE_X02,\n"
    "       MAX(C.ID_CUPOM) ID_CUPOM\n"
    "  FROM NOVRA_PDV.CUPOM C\n"
    "  JOIN NOVRA_PDV.CUPOM_ITEM I ON I.ID_CUPOM = C.ID_CUPOM\n"
    "  LEFT JOIN NOVRA_PDV.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
    " WHERE C.ID_CUPOM = :P_ID_CUPOM";

// The coupon's header as it was read, its nature of the operation and exonerated total summed
// by subqueries of the items.
const char *const kReferenciaCabecalho =
    "SELECT /*PRG#4411*/ :PTIPO_ENVIO || C.CHAVE_ACESSO ID_A03,\n"
    "       CASE WHEN :PTIPO_ENVIO = 'NFE' THEN PNFE.VERSAO_XML ELSE PNFE.VERSAO_XML_NFCE END VERSAO_A02,\n"
    "       SUBSTR(CIE.CODIGO_IBGE, 1, 2) CUF_B02,\n"
    "       NVL(C.SENHA_CHAVE_ACESSO, TO_CHAR(C.ID_CUPOM)) CNF_B03,\n"
    "       SUBSTR(NAT.CODIGO_NATUREZA || ' ' || NAT.DESCRICAO, 1, 60) NATOP_B04,\n"
    "       CASE WHEN :PVERSAO_XML_NFE = '3.10' THEN NOVRA_PDV.RETORNA_FORMA_PGTO_NFCE(C.ID_CUPOM) ELSE NULL END INDPAG_B05,\n"
    "       C.CODIGO_MODELO_DOCUMENTO MOD_B06, NULL MOD_B06,\n"
    "       CASE WHEN :PTIPO_ENVIO = 'NFCE' THEN C.SERIE ELSE C.SERIE_NFE END SERIE_B07,\n"
    "       CASE WHEN :PTIPO_ENVIO = 'NFCE' THEN C.NUMERO_CUPOM ELSE C.NUMERO_DOCUMENTO END NNF_B08,\n"
    "       CASE WHEN :PTIPO_ENVIO = 'NFCE' OR :PVERSAO_XML_NFE IN ('3.10', '4.00') THEN NOVRA_PDV.FORMAT_DATE_NFCE(C.DATA_EMISSAO) ELSE NULL END DHEMI_B09,\n"
    "       CASE WHEN :PTIPO_ENVIO = 'NFCE' OR :PVERSAO_XML_NFE IN ('3.10', '4.00') THEN NULL\n"
    "            ELSE TO_CHAR(C.DATA_EMISSAO, 'YYYY-MM-DD') || 'T' || TO_CHAR(C.DATA_EMISSAO, 'HH24:MI:SS') END DEMI_B09,\n"
    "       1 TPNF_B11,\n"
    "       CASE WHEN :PTIPO_ENVIO = 'NFCE' OR :PVERSAO_XML_NFE IN ('3.10', '4.00') THEN 1 ELSE NULL END IDDEST_B11A,\n"
    "       CIE.CODIGO_IBGE CMUNFG_B12,\n"
    "       CASE WHEN :PTIPO_ENVIO = 'NFCE' THEN 4 ELSE 1 END TPIMP_B21,\n"
    "       C.TIPO_EMISSAO_NFCE TPEMIS_B22,\n"
    "       SUBSTR(C.CHAVE_ACESSO, 44, 1) CDV_B23,\n"
    "       PNFE.IDENTIFICACAO_AMBIENTE_NFCE TPAMB_B24,\n"
    "       '1' FINNFE_B25,\n"
    "       CASE WHEN :PTIPO_ENVIO = 'NFCE' OR :PVERSAO_XML_NFE IN ('3.10', '4.00') THEN '1' ELSE NULL END INDFINAL_B25A,\n"
    "       CASE WHEN :PTIPO_ENVIO = 'NFCE' OR :PVERSAO_XML_NFE IN ('3.10', '4.00') THEN '1' ELSE NULL END INDPRES_B25B,\n"
    "       CASE WHEN :NT110 = 1 AND (:PTIPO_ENVIO = 'NFCE' OR :PVERSAO_XML_NFE IN ('3.10', '4.00'))\n"
    "            THEN NVL(CATP.UTILIZA_INTERMEDIADOR, 0) ELSE NULL END INDINTERMED_B25C,\n"
    "       0 PROCEMI_B26, '000' VERPROC_B27,\n"
    "       LPAD(NOVRA_PDV.SO_NUMERO(E.CNPJ), 14, '0') CNPJ_C02,\n"
    "       E.RAZAO_SOCIAL XNOME_C03, E.NOME_FANTASIA XFANT_C04, TRIM(E.ENDERECO) XLGR_C06,\n"
    "       NVL(TRIM(E.NUMERO), 'SN') NRO_C07, NULL XCPL_C08,\n"
    "       E.BAIRRO XBAIRRO_C09, CIE.CODIGO_IBGE CMUN_C10, CIE.NOME XMUN_C11, CIE.UF UF_C12,\n"
    "       REPLACE(E.CEP, '-', '') CEP_C13, '1058' CPAIS_C14, 'BRASIL' XPAIS_C15,\n"
    "       SUBSTR(LPAD(NOVRA_PDV.SO_NUMERO(E.TELEFONE), 12, '0'), 2) FONE_C16,\n"
    "       NOVRA_PDV.SO_NUMERO(E.INSCRICAO_ESTADUAL) IE_C17,\n"
    "       E.REGIME_TRIBUTARIO CRT_C21,\n"
    "       CASE WHEN PR.CNPJ IS NULL THEN\n"
    "                 CASE WHEN LENGTH(C.CPF) = 14 AND C.CPF <> '00000000000' AND NVL(CICLI.UF, ' ') <> 'EX' THEN C.CPF ELSE NULL END\n"
    "            WHEN C.CPF IS NOT NULL THEN NOVRA_PDV.SO_NUMERO(PR.CNPJ) ELSE NULL END CNPJ_E02,\n"
    "       CASE WHEN PR.CNPJ IS NULL AND LENGTH(C.CPF) < 14 AND C.CPF <> '00000000000' AND NVL(CICLI.UF, ' ') <> 'EX' THEN C.CPF\n"
    "            ELSE NULL END CPF_E03,\n"
    "       CASE WHEN NVL(C.CPF, ' ') = '00000000000' THEN NULL\n"
    "            WHEN PNFE.IDENTIFICACAO_AMBIENTE_NFCE = '2' THEN 'NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL'\n"
    "            ELSE CLI.NOME END XNOME_E04,\n"
    "       CASE WHEN NVL(C.CPF, ' ') = '00000000000' THEN NULL ELSE TRIM(NVL2(PR.ID_PROPRIEDADE_RURAL, PR.ENDERECO, CLI.ENDERECO)) END XLGR_E06,\n"
    "       CASE WHEN NVL(C.CPF, ' ') = '00000000000' THEN NULL\n"
    "            ELSE NVL(TRIM(NVL2(PR.ID_PROPRIEDADE_RURAL, PR.NUMERO, CLI.NUMERO)), 'S/N') END NRO_E07,\n"
    "       NULL XCPL_E08,\n"
    "       CASE WHEN NVL(C.CPF, ' ') = '00000000000' THEN NULL ELSE NVL2(PR.ID_PROPRIEDADE_RURAL, PR.BAIRRO, CLI.BAIRRO) END XBAIRRO_E09,\n"
    "       CASE WHEN NVL(C.CPF, ' ') = '00000000000' THEN NULL ELSE CDEST.CODIGO_IBGE END CMUN_E10,\n"
    "       CASE WHEN NVL(C.CPF, ' ') = '00000000000' THEN NULL ELSE INITCAP(CDEST.NOME) END XMUN_E11,\n"
    "       CASE WHEN NVL(C.CPF, ' ') = '00000000000' THEN NULL ELSE CDEST.UF END UF_E12,\n"
    "       CASE WHEN NVL(C.CPF, ' ') = '00000000000' THEN NULL\n"
    "            ELSE REPLACE(NVL2(PR.ID_PROPRIEDADE_RURAL, PR.CEP, CLI.CEP), '-', '') END CEP_E13,\n"
    "       CASE WHEN NVL(C.CPF, ' ') = '00000000000' THEN NULL ELSE '1058' END CPAIS_E14,\n"
    "       CASE WHEN NVL(C.CPF, ' ') = '00000000000' THEN NULL ELSE 'BRASIL' END XPAIS_E15,\n"
    "       CASE WHEN NVL(C.CPF, ' ') = '00000000000' THEN NULL\n"
    "            ELSE SUBSTR(LPAD(NOVRA_PDV.SO_NUMERO(NVL2(PR.ID_PROPRIEDADE_RURAL, PR.TELEFONE, CLI.TELEFONE)), 12, '0'), 2) END FONE_E16,\n"
    "       CASE WHEN :PTIPO_ENVIO = 'NFCE' THEN NULL\n"
    "            WHEN :PVERSAO_XML_NFE IN ('3.10', '4.00') THEN\n"
    "                 CASE WHEN TRIM(NVL(C.INSCRICAO_ESTADUAL, CLI.INSCRICAO_ESTADUAL)) IS NULL\n"
    "                        OR UPPER(TRIM(NVL(C.INSCRICAO_ESTADUAL, CLI.INSCRICAO_ESTADUAL))) IN ('ISENTO', 'ISENTA') THEN NULL\n"
    "                      ELSE NOVRA_PDV.SO_NUMERO(NVL(C.INSCRICAO_ESTADUAL, CLI.INSCRICAO_ESTADUAL)) END\n"
    "            ELSE NVL(C.INSCRICAO_ESTADUAL, CLI.INSCRICAO_ESTADUAL) END IE_E17,\n"
    "       CASE WHEN :PTIPO_ENVIO = 'NFCE' THEN CASE WHEN :PVERSAO_XML = '3.00' THEN NULL ELSE '9' END\n"
    "            WHEN :PVERSAO_XML_NFE IN ('3.10', '4.00') THEN\n"
    "                 CASE WHEN CLI.TIPO IN ('E', 'F') OR NVL(ENT.NAO_CONTRIBUINTE, 0) = 1 THEN '9'\n"
    "                      WHEN TRIM(NVL(C.INSCRICAO_ESTADUAL, CLI.INSCRICAO_ESTADUAL)) IS NULL\n"
    "                        OR UPPER(TRIM(NVL(C.INSCRICAO_ESTADUAL, CLI.INSCRICAO_ESTADUAL))) IN ('ISENTO', 'ISENTA') THEN '2'\n"
    "                      ELSE '1' END\n"
    "            ELSE NULL END INDIEDEST_E16A,\n"
    "       CASE WHEN NVL(C.CPF, ' ') = '00000000000' THEN NULL ELSE CLI.SUFRAMA END ISUF_E18,\n"
    "       C.OBSERVACOES INFCPL_Z03,\n"
    "       CASE WHEN :PTIPO_ENVIO = 'NFCE' AND NVL(:PVERSAO_XML, ' ') <> '3.10' THEN\n"
    "                 NOVRA_PDV.FORMAT_VALOR_NFCE(NVL((SELECT SUM(I.VALOR_DESONERACAO_BENEFICIO) FROM NOVRA_PDV.CUPOM_ITEM I\n"
    "                                                   WHERE I.ID_CUPOM = C.ID_CUPOM), 0), 2)\n"
    "            ELSE NULL END VICMSDESON_W04A,\n"
    "       CASE WHEN NVL(:PVERSAO_XML, ' ') = '3.10' THEN NULL ELSE '0.00' END VFCP_W04H,\n"
    "       PNFE.CNPJ_RESP_TECNICO CNPJ_ZD02, PNFE.CONTATO_RESP_TECNICO XCONTATO_ZD04,\n"
    "       PNFE.EMAIL_RESP_TECNICO EMAIL_ZD05, PNFE.FONE_RESP_TECNICO FONE_ZD06,\n"
    "       C.ID_CUPOM\n"
    "  FROM NOVRA_PDV.CUPOM C\n"
    "  LEFT JOIN NOVRA_PDV.CATEGORIA_PEDIDO CATP ON CATP.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "  LEFT JOIN NOVRA_PDV.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
    "  LEFT JOIN NOVRA_PDV.CEP CEPE ON CEPE.CEP = E.CEP\n"
    "  LEFT JOIN NOVRA_PDV.CIDADE CIE ON CIE.CODIGO_CIDADE = CEPE.CODIGO_CIDADE\n"
    "  LEFT JOIN NOVRA_PDV.PARAMETROS PNFE ON PNFE.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
    "  LEFT JOIN NOVRA_PDV.PARAMETRO_EMPRESA PE ON PE.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
    "  LEFT JOIN NOVRA_PDV.CLIENTE CLI ON CLI.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
    "  LEFT JOIN NOVRA_PDV.ENTIDADE ENT ON ENT.ID_ENTIDADE = CLI.ID_ENTIDADE\n"
    "  LEFT JOIN NOVRA_PDV.CEP CEPCLI ON CEPCLI.CEP = CLI.CEP\n"
    "  LEFT JOIN NOVRA_PDV.CIDADE CICLI ON CICLI.CODIGO_CIDADE = CEPCLI.CODIGO_CIDADE\n"
    "  LEFT JOIN NOVRA_PDV.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL\n"
    "  LEFT JOIN NOVRA_PDV.CEP CEPPR ON CEPPR.CEP = PR.CEP\n"
    "  LEFT JOIN NOVRA_PDV.CIDADE CIPR ON CIPR.CODIGO_CIDADE = CEPPR.CODIGO_CIDADE\n"
    "  LEFT JOIN NOVRA_PDV.CIDADE CDEST ON CDEST.CODIGO_CIDADE = NVL2(PR.ID_PROPRIEDADE_RURAL, CEPPR.CODIGO_CIDADE, CEPCLI.CODIGO_CIDADE)\n"
    "  LEFT JOIN (SELECT I.CODIGO_NATUREZA, N.DESCRICAO,\n"
    "                    ROW_NUMBER() OVER (ORDER BY SUM(I.VALOR_TOTAL) DESC, I.CODIGO_NATUREZA) ORDEM\n"
    "               FROM NOVRA_PDV.CUPOM_ITEM I\n"
    "               LEFT JOIN NOVRA_PDV.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA = I.CODIGO_NATUREZA\n"
    "              WHERE I.ID_CUPOM = :P_ID_CUPOM\n"
    "              GROUP BY I.CODIGO_NATUREZA, N.DESCRICAO) NAT ON NAT.ORDEM = 1\n"
    " WHERE C.ID_CUPOM = :P_ID_CUPOM";

// The technical note days as they were asked, a routine call each.
const char *const kReferenciaVigencias =
    "SELECT NOVRA_PDV.DATAVIGENCIANOTATECNICA('2020.006', C.CODIGO_EMPRESA, M.CODIGO, 1.00, :AMBIENTE) VIGENCIA_100,\n"
    "       NOVRA_PDV.DATAVIGENCIANOTATECNICA('2020.006', C.CODIGO_EMPRESA, M.CODIGO, 1.10, :AMBIENTE) VIGENCIA_110,\n"
    "       NOVRA_PDV.DATAVIGENCIANOTATECNICA('2020.006', C.CODIGO_EMPRESA, M.CODIGO, 1.20, :AMBIENTE) VIGENCIA_120, C.ID_CUPOM\n"
    "  FROM NOVRA_PDV.CUPOM C\n"
    "  LEFT JOIN NOVRA_PDV.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD\n"
    " WHERE C.ID_CUPOM = :P_ID_CUPOM";

// The receipts' parts and the header's intermediary indicator as they were asked, each naming
// technical note 2020.006 itself (four calls per receipt).
#define REF_NT(v) "TRUNC(SYSDATE) >= NVL(NOVRA_PDV.DATAVIGENCIANOTATECNICA('2020.006', :EMPRESA, :MODELO_DOC, " v ", :AMBIENTE), SYSDATE + 1)"
// Card brand code by words found in the name. CASE stops at the first WHEN that holds, so the
// order is part of the rule: HIPERCARD is asked before HIPER, and a name with both VISA and
// MASTERCARD gives 01. The two-word brands compare positions: in EXPRESS AMERICAN the word EXPRESS
// is at 1 and AMERICAN at 9, so it is not 03 and ends as 99. A Null name makes every test unknown
// and also gives 99. The argument must be a string literal, as it is joined to its neighbours.
#define REF_BANDEIRA(t)                                                                                                                    \
    "CASE WHEN INSTR(" t ", 'VISA') > 0 THEN '01' WHEN INSTR(" t ", 'MASTERCARD') > 0 THEN '02'\n"                                          \
    "     WHEN INSTR(" t ", 'AMERICAN') > 0 AND INSTR(" t ", 'EXPRESS') > INSTR(" t ", 'AMERICAN') THEN '03'\n"                              \
    "     WHEN INSTR(" t ", 'SOROCRED') > 0 THEN '04'\n"                                                                                     \
    "     WHEN INSTR(" t ", 'DINERS') > 0 AND INSTR(" t ", 'CLUB') > INSTR(" t ", 'DINERS') THEN '05'\n"                                     \
    "     WHEN INSTR(" t ", 'ELO') > 0 THEN '06' WHEN INSTR(" t ", 'HIPERCARD') > 0 THEN '07' WHEN INSTR(" t ", 'AURA') > 0 THEN '08'\n"     \
    "     WHEN INSTR(" t ", 'CABAL') > 0 THEN '09' WHEN INSTR(" t ", 'ALELO') > 0 THEN '10' WHEN INSTR(" t ", 'BANES CARD') > 0 THEN '11'\n" \
    "     WHEN INSTR(" t ", 'CALCARD') > 0 THEN '12' WHEN INSTR(" t ", 'CREDZ') > 0 THEN '13' WHEN INSTR(" t ", 'DISCOVER') > 0 THEN '14'\n" \
    "     WHEN INSTR(" t ", 'GOODCARD') > 0 THEN '15' WHEN INSTR(" t ", 'GREENCARD') > 0 THEN '16' WHEN INSTR(" t ", 'HIPER') > 0 THEN '17'\n" \
    "     WHEN INSTR(" t ", 'JCB') > 0 THEN '18' WHEN INSTR(" t ", 'MAIS') > 0 THEN '19' WHEN INSTR(" t ", 'MAXVAN') > 0 THEN '20'\n"        \
    "     WHEN INSTR(" t ", 'POLICARD') > 0 THEN '21' WHEN INSTR(" t ", 'REDECOMPRAS') > 0 THEN '22'\n"                                      \
    "     WHEN INSTR(" t ", 'SODEXO') > 0 THEN '23' WHEN INSTR(" t ", 'VALECARD') > 0 THEN '24'\n"                                           \
    "     WHEN INSTR(" t ", 'VEROCHEQUE') > 0 THEN '25' WHEN INSTR(" t ", 'VR') > 0 THEN '26' WHEN INSTR(" t ", 'TICKET') > 0 THEN '27'\n"   \
    "     ELSE '99' END"
// Reference for the receipts: one half for terminal cards, which need a CRT operation and no CNC,
// and one for manual receipts, where a Null origin counts as M. The outer ORDER BY mixes both
// halves by receipt id, the order the text must follow. Outside layout 3 cash is written as value
// plus change. A terminal card's CNPJ is the intermediary's when the indicator was sent as 1,
// otherwise that of its own operator, then of an operator of the network whose description holds
// the administrator's name, then of the network's operator with the highest id.
const char *const kReferenciaPagamentos =
    "SELECT X.TPAG_YA02, X.XPAG_YA02A, X.VPAG_YA03, X.TPINTEGRA_YA04A, X.CNPJ_YA05, X.TBAND_YA06, X.CAUT_YA07,\n"
    "       X.VTROCO_YA09, X.CHAVE\n"
    "  FROM (SELECT R.ID_CUPOM_RECEBIMENTO ORDEM, F.CODIGO_FORMA_PGTO_SEFAZ TPAG_YA02,\n"
    "               CASE WHEN " REF_NT("1.20") " AND F.CODIGO_FORMA_PGTO_SEFAZ = '99' THEN NVL(R.DESCRICAO, F.DESCRICAO) ELSE NULL END XPAG_YA02A,\n"
    "               CASE WHEN SUBSTR(:PVERSAO_XML, 1, 1) <> '3' AND F.CODIGO_FORMA_PGTO_SEFAZ = '01'\n"
    "                    THEN NOVRA_PDV.FORMAT_VALOR_NFCE(R.VALOR + NVL(C.VALOR_TROCO, 0), 2)\n"
    "                    ELSE NOVRA_PDV.FORMAT_VALOR_NFCE(R.VALOR, 2) END VPAG_YA03,\n"
    "               1 TPINTEGRA_YA04A,\n"
    "               CASE WHEN " REF_NT("1.10") " THEN\n"
    "                    CASE WHEN :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED\n"
    "                         ELSE NOVRA_PDV.SO_NUMERO(NVL(EOP.CPF_CNPJ, NVL(\n"
    "                                (SELECT E2.CPF_CNPJ FROM NOVRA_PDV.ENTIDADE E2 WHERE E2.ID_ENTIDADE =\n"
    "                                   (SELECT MAX(O2.ID_ENTIDADE) FROM NOVRA_PDV.CARTAO_OPERADORA O2\n"
    "                                     WHERE O2.REDE = T.REDE AND INSTR(UPPER(O2.DESCRICAO), UPPER(T.NOME_ADMINISTRADORA)) > 0)),\n"
    "                                (SELECT E3.CPF_CNPJ FROM NOVRA_PDV.CARTAO_OPERADORA O3\n"
    "                                   JOIN NOVRA_PDV.ENTIDADE E3 ON E3.ID_ENTIDADE = O3.ID_ENTIDADE\n"
    "                                  WHERE O3.ID_CARTAO_OPERADORA = (SELECT MAX(O4.ID_CARTAO_OPERADORA) FROM NOVRA_PDV.CARTAO_OPERADORA O4\n"
    "                                                                   WHERE O4.REDE = T.REDE)))))\n"
    "                    END\n"
    "                    ELSE NULL END CNPJ_YA05,\n"
    "               " REF_BANDEIRA("UPPER(NVL(OP.DESCRICAO, T.NOME_ADMINISTRADORA))") " TBAND_YA06,\n"
    "               T.PROTOCOLO_AUTORIZACAO CAUT_YA07,\n"
    "               CASE WHEN SUBSTR(:PVERSAO_XML, 1, 1) = '4' AND F.CODIGO_FORMA_PGTO_SEFAZ = '01'\n"
    "                    THEN NOVRA_PDV.FORMAT_VALOR_NFCE(NVL(C.VALOR_TROCO, 0), 2) ELSE NULL END VTROCO_YA09,\n"
    "               R.ID_CUPOM_RECEBIMENTO CHAVE\n"
    "          FROM NOVRA_PDV.CUPOM_RECEBIMENTO R\n"
    "          JOIN NOVRA_PDV.CUPOM C ON C.ID_CUPOM = R.ID_CUPOM\n"
    "          LEFT JOIN NOVRA_PDV.FORMA_PAGAMENTO F ON F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO\n"
    "          JOIN NOVRA_PDV.CUPOM_RECEBIMENTO_TEF T ON T.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO AND T.TIPO_OPERACAO = 'CRT'\n"
    "          LEFT JOIN NOVRA_PDV.CARTAO_OPERADORA OP ON OP.ID_CARTAO_OPERADORA = R.ID_CARTAO_OPERADORA\n"
    "          LEFT JOIN NOVRA_PDV.ENTIDADE EOP ON EOP.ID_ENTIDADE = OP.ID_ENTIDADE\n"
    "         WHERE R.ID_CUPOM = :P_ID_CUPOM AND R.ORIGEM = 'T'\n"
    "           AND NOT EXISTS (SELECT 1 FROM NOVRA_PDV.CUPOM_RECEBIMENTO_TEF T2\n"
    "                            WHERE T2.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO AND T2.TIPO_OPERACAO = 'CNC')\n"
    "        UNION ALL\n"
    "        SELECT R.ID_CUPOM_RECEBIMENTO ORDEM, F.CODIGO_FORMA_PGTO_SEFAZ TPAG_YA02,\n"
    "               CASE WHEN " REF_NT("1.20") " AND F.CODIGO_FORMA_PGTO_SEFAZ = '99' THEN NVL(R.DESCRICAO, F.DESCRICAO) ELSE NULL END XPAG_YA02A,\n"
    "               CASE WHEN SUBSTR(:PVERSAO_XML, 1, 1) <> '3' AND F.CODIGO_FORMA_PGTO_SEFAZ = '01'\n"
    "                    THEN NOVRA_PDV.FORMAT_VALOR_NFCE(R.VALOR + NVL(C.VALOR_TROCO, 0), 2)\n"
    "                    ELSE NOVRA_PDV.FORMAT_VALOR_NFCE(R.VALOR, 2) END VPAG_YA03,\n"
    "               CASE WHEN F.CODIGO_FORMA_PGTO_SEFAZ IN ('03', '04') THEN 2 ELSE NULL END TPINTEGRA_YA04A,\n"
    "               CASE WHEN " REF_NT("1.10") " AND :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED ELSE NULL END CNPJ_YA05,\n"
    "               NULL TBAND_YA06, NULL CAUT_YA07,\n"
    "               CASE WHEN SUBSTR(:PVERSAO_XML, 1, 1) = '4' AND F.CODIGO_FORMA_PGTO_SEFAZ = '01'\n"
    "                    THEN NOVRA_PDV.FORMAT_VALOR_NFCE(NVL(C.VALOR_TROCO, 0), 2) ELSE NULL END VTROCO_YA09,\n"
    "               R.ID_CUPOM_RECEBIMENTO CHAVE\n"
    "          FROM NOVRA_PDV.CUPOM_RECEBIMENTO R\n"
    "          JOIN NOVRA_PDV.CUPOM C ON C.ID_CUPOM = R.ID_CUPOM\n"
    "          LEFT JOIN NOVRA_PDV.FORMA_PAGAMENTO F ON F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO\n"
    "         WHERE R.ID_CUPOM = :P_ID_CUPOM AND NVL(R.ORIGEM, 'M') = 'M') X\n"
    " ORDER BY X.ORDEM";
// Reference for the header's indicator. When the routine gives no day the comparison is with Null,
// which is not true, so the result is Null and no line is expected. In force, a sale without a
// category gives 0, which is a line, and so differs from no line at all.
const char *const kReferenciaIndicador =
    "SELECT CASE WHEN TRUNC(SYSDATE) >= NOVRA_PDV.DATAVIGENCIANOTATECNICA('2020.006', :EMPRESA, :MODELO_DOC, 1.10, :AMBIENTE)\n"
    "             AND (:PTIPO_ENVIO = 'NFCE' OR :PVERSAO_XML_NFE IN ('3.10', '4.00'))\n"
    "            THEN NVL(CATP.UTILIZA_INTERMEDIADOR, 0) ELSE NULL END INDINTERMED_B25C, C.ID_CUPOM\n"
    "  FROM NOVRA_PDV.CUPOM C\n"
    "  LEFT JOIN NOVRA_PDV.CATEGORIA_PEDIDO CATP ON CATP.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    " WHERE C.ID_CUPOM = :P_ID_CUPOM";

// Each amount key of an item and the reference column it writes; `sempre` for the keys written
// whatever the item's codes.
struct Chave {
    // The key as it stands before the equals sign of a text line. The suffix is needed to tell
    // apart keys of the same name in different groups, such as VBC_N15, VBC_O10, VBC_Q07 and
    // VBC_S07.
    const char *chave;
    // An alias of kReferenciaItens. It is looked up with at(), so a name the statement does not
    // return ends the test with an exception instead of comparing with some other column.
    const char *coluna;
    // When true, the number of lines is compared with the number of reference values too. When
    // false, only the lines that were written are compared, and the key must appear at least once
    // in the whole set.
    bool sempre;
};
// One column may serve several keys: QUANTIDADE is the reference of QCOM_I10, QTRIB_I14,
// QBCPROD_Q10 and QBCPROD_S09, and PIS_ALIQUOTA of both PPIS_Q08 and VALIQPROD_Q11. A key added
// here must be written for at least one item of the generated set, or the last check of the first
// test fails.
const Chave kChaves[] = {
    {"QCOM_I10", "QUANTIDADE", true},        {"QTRIB_I14", "QUANTIDADE", true},         {"VUNCOM_I10A", "VALOR_UNITARIO", true},
    {"VUNTRIB_I14A", "VALOR_UNITARIO", true}, {"VPROD_I11", "VALOR_TOTAL", true},         {"VTOTTRIB_M02", "TRIBUTOS", true},
    {"VBC_N15", "ICMS_BASE", false},          {"PICMS_N16", "ICMS_ALIQUOTA", false},      {"VICMS_N17", "ICMS_VALOR", false},
    {"PREDBC_N14", "ICMS_REDUCAO", false},    {"PMVAST_N19", "ICMS_ST_MVA", false},       {"VBCST_N21", "ICMS_ST_BASE", false},
    {"PICMSST_N22", "ICMS_ST_ALIQUOTA", false}, {"VICMSST_N23", "ICMS_ST_VALOR", false}, {"PCREDSN_N29", "ICMS_CREDITO_SN_ALIQUOTA", false},
    {"VCREDICMSSN_N30", "ICMS_CREDITO_SN_VALOR", false}, {"VICMSDESON_N28A", "VALOR_DESONERACAO", false}, {"VBC_O10", "IPI_BASE", false},
    {"PIPI_O13", "IPI_ALIQUOTA", false},      {"VIPI_O14", "IPI_VALOR", false},           {"VBC_Q07", "PIS_BASE", false},
    {"PPIS_Q08", "PIS_ALIQUOTA", false},      {"VPIS_Q09", "PIS_VALOR", false},           {"VBC_S07", "COFINS_BASE", false},
    {"PCOFINS_S08", "COFINS_ALIQUOTA", false}, {"VCOFINS_S11", "COFINS_VALOR", false},   {"VALIQPROD_Q11", "PIS_ALIQUOTA", false},
    {"QBCPROD_Q10", "QUANTIDADE", false},     {"VALIQPROD_S10", "COFINS_ALIQUOTA", false}, {"QBCPROD_S09", "QUANTIDADE", false},
    {"VDESC_I17", "DESCONTO", false},         {"VOUTRO_I17A", "ACRESCIMO", false},
};

}  // namespace

// Adds nothing to the fixture; it gives these tests a suite name of their own. GoogleTest builds a
// new fixture object for each test.
class CupomItensLeitura : public CupomEnvio {};

// Fills coupon 1 with generated items, has the text written once per kind, then walks each text
// line by line, keeping the index of the current item to find its reference row. Values are
// compared as text, so a different rounding, sign or number of decimals fails.
TEST_F(CupomItensLeitura, AmountsFormattedByTheWriterEqualThoseTheStatementFormatted)
{
    // Amounts at halves of their last written place, just below them, negative, zero and Null.
    const char *const valores[] = {"7.505", "7.5049", "-2.345", "0", "0.005", "567.8951", "NULL", "12.3449", "0.0049", "99.995", "-0.004"};
    // Most have more than the four places that are written or fall exactly on half of the last
    // one: 1.33335 and -1.23455 lie halfway between two four-place numbers, and 0.00005 halfway
    // between zero and the smallest one.
    const char *const quantidades[] = {"1.33335", "0.00005", "2.5", "1000", "-1.23455", "0.1234"};
    // The quotes belong to the SQL, as the codes are pasted into the statement as they are.
    const char *const csts[] = {"'000'", "'010'", "'020'", "'201'", "'900'", "'101'", "'060'"};
    // PIS takes its code by i and COFINS by i / 2, so the two do not move together: over eight
    // items there are eight different pairs, two of them being '01' with '01' and '03' with '01'.
    const char *const contribuicoes[] = {"'01'", "'03'", "'99'", "'02'"};
    // The seven ICMS codes repeat every 7 items and the pairs of PIS and COFINS codes every 8, so
    // 7 x 8 = 56 items meet each ICMS code with each of those pairs once. A smaller number would
    // leave combinations out.
    const int n = 56;
    // Each pass inserts one item and then sets its quantity, unit price and total. Everything
    // depends on i alone, so a failure reported for an item can be repeated and traced to its
    // values.
    for (int i = 0; i < n; ++i) {
        // The eleven values are walked in steps of 7, which shares no factor with 11, so every
        // column k takes every value within eleven items, and k * 3 keeps the columns apart. For i
        // = 1 and k = 27 the index is (7 + 81) % 11 = 0, so VALOR_TOTAL_TRIBUTOS is 7.505; the
        // approximate amount of odd items is 0, so that item's TRIBUTOS falls back to it.
        auto v = [&](int k) { return QString::fromLatin1(valores[(i * 7 + k * 3) % std::size(valores)]); };
        // A Null where the column has no NOT NULL default of its own; totals are never Null.
        const QString resto =
            QStringLiteral("ICMS_MODALIDADE = '3', ICMS_BASE = %1, ICMS_ALIQUOTA = %2, ICMS_VALOR = %3, ICMS_REDUCAO = %4, ICMS_ST_MODALIDADE = '4', "
                           "ICMS_ST_MVA = %5, ICMS_ST_BASE = %6, ICMS_ST_ALIQUOTA = %7, ICMS_ST_VALOR = %8, ICMS_CREDITO_SN_ALIQUOTA = %9, "
                           "ICMS_CREDITO_SN_VALOR = %10, VALOR_DESONERACAO_BENEFICIO = %11, IPI_CST = '50', IPI_BASE = %12, IPI_ALIQUOTA = %13, "
                           "IPI_VALOR = %14, PIS_CST = %15, PIS_BASE = %16, PIS_ALIQUOTA = %17, PIS_VALOR = %18, COFINS_CST = %19, COFINS_BASE = %20, "
                           "COFINS_ALIQUOTA = %21, COFINS_VALOR = %22, VALOR_DESCONTO = %23, VALOR_DESCONTO_VENDA = %24, VALOR_ACRESCIMO = %25, "
                           "VALOR_TRIBUTOS_APROXIMADO = %26, VALOR_TOTAL_TRIBUTOS = %27")
                .arg(v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8), v(9))
                .arg(v(10), v(11), v(12), v(13), v(14), QString::fromLatin1(contribuicoes[i % std::size(contribuicoes)]), v(16), v(17), v(18))
                .arg(QString::fromLatin1(contribuicoes[(i / 2) % std::size(contribuicoes)]), v(20), v(21), v(22), i % 3 ? v(23) : QStringLiteral("0"),
                     i % 5 ? QStringLiteral("0") : v(24), i % 4 ? QStringLiteral("NULL") : v(25), i % 2 ? QStringLiteral("0") : v(26), v(27));
        // May be the word NULL, at i = 6 for instance, which the update below turns into 0.
        const QString total = QString::fromLatin1(valores[i % std::size(valores)]);
        // Ids start at 500 so that the update below can address each item. The last argument
        // carries the assignments for the columns the other arguments do not set.
        item(500 + i, 1, 10 + i, 100 + i % 3, QString::fromLatin1(csts[i % std::size(csts)]), i % 3, 1, 1, 1, resto);
        // Runs after the insert, so these three columns hold the generated values whatever item()
        // stored in them. The id goes in by an arg() of its own because the joint form takes
        // strings; by then %4 is the only marker left.
        host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM_ITEM SET QUANTIDADE = %1, VALOR_UNITARIO = %2, VALOR_TOTAL = %3 WHERE ID_CUPOM_ITEM = %4")
                 .arg(QString::fromLatin1(quantidades[i % std::size(quantidades)]), v(0), total == QLatin1String("NULL") ? QStringLiteral("0") : total)
                 .arg(500 + i));
    }
    // Comes after the last item is stored and before the first text is asked for.
    conectado();
    // As an NFC-e and as an NF-e of 4.00 (the IPI keys are the NF-e's).
    std::vector<QStringList> textos{tx2(1).split(QLatin1Char('\n'))};
    // Turns the same coupon into a model 55 one with its own series, number and key. The items are
    // not touched, so the reference read afterwards holds for both texts.
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET ID_MODELO_DOCUMENTO_EFD = 2, CODIGO_MODELO_DOCUMENTO = '55', SERIE_NFE = '1', NUMERO_DOCUMENTO = 456, "
                        "CHAVE_ACESSO = '%1' WHERE ID_CUPOM = 1")
             .arg(QLatin1String(kChaveNFe)));
    // Must follow the update above, while the NFC-e text had to be taken before it.
    textos.push_back(tx2(1, TTipoEnvioNFCe::TeNFE).split(QLatin1Char('\n')));

    // Read once for both texts: the statement depends on the item rows alone, and they are the
    // same for the two kinds.
    const db::ResultSet ref = host(QString::fromLatin1(kReferenciaItens), {{QStringLiteral("P_ID_CUPOM"), 1}}).result;
    // 56 generated items and the fixture's three make 59 rows. Without the right count the pairing
    // by position below would mean nothing, so the test stops here.
    ASSERT_EQ(int(ref.rows.size()), n + 3);  // the fixture's three items first
    // Names are put in upper case because servers differ in the case they return for unquoted
    // aliases; PostgreSQL gives them in lower case.
    std::map<QString, int> coluna;
    for (int c = 0; c < int(ref.columns.size()); ++c)
        coluna[ref.columns[size_t(c)].name.toUpper()] = c;
    // Counted over both texts together, so a key that only the NF-e writes still counts as met.
    std::map<QString, int> escritas;
    for (const QStringList &linhas : textos) {
        // Minus one stands for the header lines, before the first INCLUIRITEM. Inside this loop
        // the name hides the fixture's item().
        int item = -1;
        // Lines after the last SALVARITEM are still looked at with the last item's index. They do
        // no harm as long as no key of kChaves is also used outside an item, which the group
        // suffix of the keys ensures: the totals have VBC_W03, not VBC_N15.
        for (const QString &l : linhas) {
            // The marker moves to the next reference row before any of the item's keys are read.
            if (l == QLatin1String("INCLUIRITEM")) {
                ++item;
                continue;
            }
            // Skips the header and the closing marker, neither of which holds an amount of an
            // item.
            if (item < 0 || l == QLatin1String("SALVARITEM"))
                continue;
            // Guards the indexing below: a text with more items than the reference stops here
            // instead of reading past the last row.
            ASSERT_LT(item, int(ref.rows.size()));
            // Only the part before the first equals sign. Keys that are not in kChaves, such as
            // descriptions and codes, match nothing below and are passed over.
            const QString chave = l.section(QLatin1Char('='), 0, 0);
            for (const Chave &k : kChaves)
                if (chave == QLatin1String(k.chave)) {
                    // A Null reference becomes an empty string here, so a line written with a
                    // number for an item whose reference is Null fails the comparison below.
                    const QVariant esperado = ref.rows[size_t(item)][size_t(coluna.at(QString::fromLatin1(k.coluna)))];
                    // section() from field 1 runs to the end of the line, so the whole value is
                    // compared even if it held another equals sign.
                    EXPECT_EQ(l.section(QLatin1Char('='), 1), esperado.toString()) << "item " << item << ": " << k.chave;
                    ++escritas[chave];
                }
        }
        // The other half of the bound above: a text with fewer items than the reference would
        // otherwise pass unnoticed, as its last rows would simply not be compared.
        ASSERT_EQ(item + 1, int(ref.rows.size()));
        // The keys written whatever the codes: one per item with a reference value, none without.
        for (const Chave &k : kChaves) {
            // The conditional keys depend on the item's codes, a rule this test does not repeat,
            // so no number of lines can be asked of them.
            if (!k.sempre)
                continue;
            // Items whose reference is not Null, the number of lines the key should have in this
            // text. For the columns that go through NVL in the reference, such as TRIBUTOS, that
            // is every item.
            int comValor = 0;
            for (const auto &r : ref.rows)
                comValor += r[size_t(coluna.at(QString::fromLatin1(k.coluna)))].isNull() ? 0 : 1;
            // The equals sign is part of the prefix, so a longer key that begins with the same
            // letters is not counted.
            int linhasDaChave = 0;
            for (const QString &l : linhas)
                linhasDaChave += l.startsWith(QLatin1String(k.chave) + QLatin1Char('=')) ? 1 : 0;
            // Together with the value check above this catches both a line left out where there is
            // an amount and one written where there is none.
            EXPECT_EQ(linhasDaChave, comValor) << k.chave;
        }
    }
    // Every key of the list met its reference somewhere in the set.
    for (const Chave &k : kChaves)
        EXPECT_GT(escritas[QString::fromLatin1(k.chave)], 0) << k.chave;
}

// Changes coupon 1 step by step and, after each step, looks for the reference's lines as one
// unbroken run in the text. The steps are cumulative, so their order matters: moving one changes
// what the later ones start from.
TEST_F(CupomItensLeitura, TotalsWrittenByTheWriterEqualThoseTheStatementFormatted)
{
    // Each step changes the coupon further; the text's totals are then the reference's lines.
    const struct {
        // Shown in failure messages, but its beginning also selects the step that inserts the
        // forty items, see below.
        const char *caso;
        // Run in order before the text is made. In the step with substitution the first item
        // update reaches all items and the next one then sets item 13 apart; the other way round
        // item 13 would lose its code. With three items that step gives a surcharge of 3 x 1.25 =
        // 3.75 and an IPI of -1.05, so VNF_W16 is the items' total - 0.01 + 6.00 + 3.75 - 1.05, or
        // 8.69 above it.
        std::vector<QString> sql;
    } passos[] = {
        {"the fixture's three items, normal regime", {}},
        {"simple regime, no item of code 900", {QStringLiteral("UPDATE NOVRA_PDV.EMPRESA SET REGIME_TRIBUTARIO = 1")}},
        {"simple regime with an item of code 900",
         {QStringLiteral("UPDATE NOVRA_PDV.CUPOM_ITEM SET ICMS_CST = '900', ICMS_BASE = 20.05, ICMS_VALOR = 2.41 WHERE ID_CUPOM_ITEM = 12")}},
        {"no item with a base; substitution, surcharges, negative IPI, tributes only as totals, no discount",
         {QStringLiteral("UPDATE NOVRA_PDV.EMPRESA SET REGIME_TRIBUTARIO = 3"),
          QStringLiteral("UPDATE NOVRA_PDV.CUPOM_ITEM SET ICMS_CST = '060', VALOR_DESCONTO = 0, VALOR_DESCONTO_VENDA = 0, "
                         "VALOR_TRIBUTOS_APROXIMADO = 0, VALOR_TOTAL_TRIBUTOS = 0.05, VALOR_ACRESCIMO = 1.15, VALOR_ACRESCIMO_VENDA = 0.10, "
                         "IPI_VALOR = -0.35, VALOR_DESONERACAO_BENEFICIO = 3.33"),
          QStringLiteral("UPDATE NOVRA_PDV.CUPOM_ITEM SET ICMS_CST = '010', ICMS_ST_BASE = 50.01, ICMS_ST_VALOR = 6.00, VALOR_DESCONTO_VENDA = 0.01 "
                         "WHERE ID_CUPOM_ITEM = 13")}},
        {"layout 3.10", {QStringLiteral("UPDATE NOVRA_PDV.PARAMETROS SET VERSAO_XML = '3.10'")}},
        {"forty more items of every code, back on layout 4.00", {QStringLiteral("UPDATE NOVRA_PDV.PARAMETROS SET VERSAO_XML = '4.00'")}},
        {"a coupon without items", {QStringLiteral("DELETE FROM NOVRA_PDV.CUPOM_ITEM WHERE ID_CUPOM = 1")}},
    };
    // Chosen across both code lists: items of '060' and '101' must add nothing to the base, ICMS
    // and substitution totals, yet still count in the product, IPI, PIS and COFINS ones.
    const char *const csts[] = {"'000'", "'010'", "'020'", "'201'", "'900'", "'101'", "'060'", "'090'"};
    // At most two places here, so the sums are exact in cents; rounding of single amounts is the
    // first test's matter. The negative values and the Null check that sums take signs into
    // account and pass over Nulls.
    const char *const valores[] = {"7.51", "-2.35", "0", "0.05", "567.90", "NULL", "12.34", "99.99", "-0.01"};
    // Nothing is put back between passes; each one works on the coupon and parameters the previous
    // one left.
    for (const auto &passo : passos) {
        SCOPED_TRACE(passo.caso);
        for (const QString &sql : passo.sql)
            host(sql);
        // The step is recognised by the beginning of its description, since its items come from a
        // loop and not from the statement list. Rewording that description would drop the forty
        // items without any failure.
        if (QByteArray(passo.caso).startsWith("forty"))
            for (int i = 0; i < 40; ++i) {
                // Steps of 5 over nine values share no factor with 9, so each column takes all
                // nine within nine items. For i = 1 and k = 0 the index is 5, the NULL, which the
                // total below replaces with 1.
                auto v = [&](int k) { return QString::fromLatin1(valores[(i * 5 + k * 2) % std::size(valores)]); };
                // Ids from 700 on, apart from the ids 500 and up that other tests here give their
                // items. Surcharges go to the sale's column this time and discounts to the item's
                // own, since the totals must add both.
                item(700 + i, 1, 20 + i, 100 + i % 3, QString::fromLatin1(csts[i % std::size(csts)]), 0, 1, 1, 1,
                     QStringLiteral("VALOR_TOTAL = %1, ICMS_BASE = %2, ICMS_VALOR = %3, ICMS_ST_BASE = %4, ICMS_ST_VALOR = %5, IPI_VALOR = %6, "
                                    "PIS_VALOR = %7, COFINS_VALOR = %8, VALOR_DESCONTO = %9, VALOR_ACRESCIMO_VENDA = %10, "
                                    "VALOR_TRIBUTOS_APROXIMADO = %11, VALOR_TOTAL_TRIBUTOS = %12, VALOR_DESONERACAO_BENEFICIO = %13")
                         .arg(v(0) == QLatin1String("NULL") ? QStringLiteral("1") : v(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7))
                         .arg(i % 3 ? QStringLiteral("0") : v(8), v(9), i % 4 ? QStringLiteral("0") : v(10), v(11), v(12)));
            }
        conectado();  // the company's parameters read again
        // Made after the parameters are read again, so it follows the layout the step has just
        // set.
        const QStringList texto = tx2(1).split(QLatin1Char('\n'));
        // The reference for what the text was made with: the layout and whether an item is of code 900.
        const db::ResultSet parametros = host(QStringLiteral("SELECT VERSAO_XML FROM NOVRA_PDV.PARAMETROS WHERE CODIGO_EMPRESA = 1")).result;
        // Decides VBC_W03 under regime 1. In the second step there is no such item and the base is
        // written as 0.00 whatever the items hold; in the third item 12 becomes '900' and the base
        // is again the sum over all codes of CST_BASE, not only that item's 20.05.
        const db::ResultSet cst900 = host(QStringLiteral("SELECT COUNT(*) FROM NOVRA_PDV.CUPOM_ITEM WHERE ID_CUPOM = 1 AND ICMS_CST = '900'")).result;
        // The layout is bound from the stored parameter rather than repeated in the step list, so
        // the two cannot drift apart.
        const db::ResultSet ref = host(QString::fromLatin1(kReferenciaTotais),
                                       {{QStringLiteral("P_ID_CUPOM"), 1},
                                        {QStringLiteral("PVERSAO_XML_NFE"), parametros.rows.at(0).at(0).toString()},
                                        {QStringLiteral("PEXISTECST900"), cst900.rows.at(0).at(0).toInt() > 0 ? 1 : 0}})
                                      .result;
        // Holds also for the coupon without items, where the row is made of zeros.
        ASSERT_EQ(ref.rows.size(), 1u);
        // The expected lines in the statement's column order, which is the order the text is held
        // to.
        QStringList esperadas;
        // A Null column gives no line, which is how the keys absent from layout 3.10 are expected
        // to be absent from the text. The bound is written as c + 1 to leave out the last column,
        // the coupon's id.
        for (size_t c = 0; c + 1 < ref.columns.size(); ++c)
            if (!ref.rows[0][c].isNull())
                esperadas << ref.columns[c].name.toUpper() + QLatin1Char('=') + ref.rows[0][c].toString();
        // The list is searched for the entire first line, value included. A wrong VBC_W03
        // therefore shows up as not found, and the assertion below prints the whole text to tell
        // that from absent totals.
        const qsizetype inicio = texto.indexOf(esperadas.first());
        ASSERT_GE(inicio, 0) << qPrintable(texto.join(QLatin1Char('\n')));
        // As many lines as the reference has are taken from there and joined, so a line too many
        // in between, one left out or two exchanged fail as well as a wrong value.
        EXPECT_EQ(texto.mid(inicio, esperadas.size()).join(QLatin1Char('\n')).toStdString(), esperadas.join(QLatin1Char('\n')).toStdString());
    }
}

// Adds receipts of many origins and brands to coupon 1, then changes the technical note's days and
// the intermediary step by step. After each step the indicator line is checked first; the one the
// text really sent is then given to the receipts' reference, whose lines must stand as one run of
// YA parts.
TEST_F(CupomItensLeitura, PaymentsAndTheIntermediaryIndicatorEqualThoseOfTheStatementsAskingTheNoteThemselves)
{
    // Beside the fixture's terminal card and cash with change: an "other" form with its own
    // description, a terminal card of an unknown operator, one cancelled at the terminal and a
    // manual card; a terminal card of a network without operators and a receipt of neither
    // origin (left out). The network CIELO has two operators: one whose description holds an
    // administrator's name, and a later one for the others.
    for (const char *sql : {
             "INSERT INTO NOVRA_PDV.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (41, 'Adm Sorocred', '12.345.678/0001-95')",
             "INSERT INTO NOVRA_PDV.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (42, 'Cielo', '60.701.190/0001-04')",
             "INSERT INTO NOVRA_PDV.CARTAO_OPERADORA (ID_CARTAO_OPERADORA, DESCRICAO, REDE, ID_ENTIDADE) VALUES (8, 'ADM SOROCRED CIELO', 'CIELO', 41)",
             "INSERT INTO NOVRA_PDV.CARTAO_OPERADORA (ID_CARTAO_OPERADORA, DESCRICAO, REDE, ID_ENTIDADE) VALUES (9, 'CIELO GERAL', 'CIELO', 42)",
             "INSERT INTO NOVRA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, ORIGEM) VALUES (17, 1, 3, 2.5, 'T')",
             "INSERT INTO NOVRA_PDV.CUPOM_RECEBIMENTO_TEF (ID_CUPOM_RECEBIMENTO_TEF, ID_CUPOM_RECEBIMENTO, TIPO_OPERACAO, REDE, NOME_ADMINISTRADORA, "
             "PROTOCOLO_AUTORIZACAO) VALUES (17, 17, 'CRT', 'GETNET', 'Visa', '171')",
             "INSERT INTO NOVRA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, ORIGEM) VALUES (18, 1, 1, 3, 'X')",
             "INSERT INTO NOVRA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, ATIVO, CODIGO_FORMA_PGTO_SEFAZ) VALUES (99, 'OUTROS', 1, '99')",
             "INSERT INTO NOVRA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, ORIGEM, DESCRICAO) "
             "VALUES (13, 1, 99, 4.505, 'M', 'VALE DA CASA')",
             "INSERT INTO NOVRA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, ORIGEM) VALUES (14, 1, 3, 12.34, 'T')",
             "INSERT INTO NOVRA_PDV.CUPOM_RECEBIMENTO_TEF (ID_CUPOM_RECEBIMENTO_TEF, ID_CUPOM_RECEBIMENTO, TIPO_OPERACAO, REDE, NOME_ADMINISTRADORA, "
             "PROTOCOLO_AUTORIZACAO) VALUES (14, 14, 'CRT', 'CIELO', 'Mastercard Crédito', '777')",
             "INSERT INTO NOVRA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, ORIGEM, ID_CARTAO_OPERADORA) "
             "VALUES (15, 1, 3, 8, 'T', 7)",
             "INSERT INTO NOVRA_PDV.CUPOM_RECEBIMENTO_TEF (ID_CUPOM_RECEBIMENTO_TEF, ID_CUPOM_RECEBIMENTO, TIPO_OPERACAO, REDE, NOME_ADMINISTRADORA, "
             "PROTOCOLO_AUTORIZACAO) VALUES (15, 15, 'CRT', 'REDE', 'VELOCARD', '888')",
             "INSERT INTO NOVRA_PDV.CUPOM_RECEBIMENTO_TEF (ID_CUPOM_RECEBIMENTO_TEF, ID_CUPOM_RECEBIMENTO, TIPO_OPERACAO, REDE, NOME_ADMINISTRADORA, "
             "PROTOCOLO_AUTORIZACAO) VALUES (16, 15, 'CNC', 'REDE', 'VELOCARD', '889')",
             "INSERT INTO NOVRA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, ORIGEM) VALUES (16, 1, 3, 1.5, NULL)",
         })
        host(QString::fromUtf8(sql));
    // Terminal cards of no known operator, by the administrator's name alone: each card brand's
    // rule (the first brand named wins; American Express and Diners Club need both words in order).
    const char *const administradoras[] = {"American Express", "Express American", "Diners Club Intl", "Club Diners", "elo débito", "HIPERCARD",
                                           "Banco Hiper", "VR Benefícios", "Ticket Restaurante", "Sorocred", nullptr, "Visa Electron Mastercard"};
    // Receipts 30 to 41, all of the network CIELO and without an operator of their own, so both
    // the brand and the CNPJ must come from the administrator's name. Only Sorocred is held by an
    // operator's description and gets that operator's CNPJ, 12345678000195; the others, the Null
    // name included, fall to the network's last operator, 60701190000104.
    for (int i = 0; i < int(std::size(administradoras)); ++i) {
        // Each receipt has an amount of its own, from 0.25 to 11.25, so exchanged receipts cannot
        // pass as equal.
        host(QStringLiteral("INSERT INTO NOVRA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, ORIGEM) "
                            "VALUES (%1, 1, 3, %2, 'T')")
                 .arg(30 + i)
                 .arg(i + 0.25));
        // One id fills three places: the operation's key, the receipt it belongs to and, after a
        // 9, the authorisation, 930 for the first. The quotes come with the name so that the entry
        // without one becomes SQL NULL and not the word in quotes.
        host(QStringLiteral("INSERT INTO NOVRA_PDV.CUPOM_RECEBIMENTO_TEF (ID_CUPOM_RECEBIMENTO_TEF, ID_CUPOM_RECEBIMENTO, TIPO_OPERACAO, REDE, "
                            "NOME_ADMINISTRADORA, PROTOCOLO_AUTORIZACAO) VALUES (%1, %1, 'CRT', 'CIELO', %2, '9%1')")
                 .arg(30 + i)
                 .arg(administradoras[i] ? QStringLiteral("'%1'").arg(QString::fromUtf8(administradoras[i])) : QStringLiteral("NULL")));
    }
    // Each step changes the technical note's days or the sale's intermediary further.
    const QString futuro = QStringLiteral("SYSDATE + 30"), passado = QStringLiteral("TO_DATE('01/06/2022', 'DD/MM/YYYY')");
    // The steps are cumulative; each sets only what differs from the state the one before it left.
    const struct {
        // Goes into the trace of each failure, as the checks below are the same for all steps.
        const char *caso;
        // A function and not a list of statements, as some steps go through vigencia() and one
        // must work out today's date. The closures capture by reference and run while the strings
        // and the fixture they use still exist.
        std::function<void()> muda;
    } passos[] = {
        {"every version in force, the sale through an intermediary", [] {}},
        {"1.20 not yet in force", [&] { vigencia("1.20", "65", "P", futuro); }},
        {"1.10 absent", [&] { host(QStringLiteral("DELETE FROM NOVRA_PDV.NOTA_TECNICA_VIGENCIA WHERE VERSAO = 1.10 AND MODELO_DOCUMENTO = '65'")); }},
        {"1.10 in force, a category without intermediary",
         [&] {
             // The step before deleted this day, so it has to be set again for the category to
             // matter.
             vigencia("1.10", "65", "P", passado);
             // With the note in force and no intermediary the indicator is written as 0, not left
             // out. This is the state in which the terminal cards get the CNPJ of their operator;
             // while the indicator is 1 they all carry the intermediary's.
             host(QStringLiteral("UPDATE NOVRA_PDV.CATEGORIA_PEDIDO SET UTILIZA_INTERMEDIADOR = 0"));
         }},
        {"1.10 not yet in force, the intermediary back",
         [&] {
             // Together with the category turned back on below, this shows that the category alone
             // writes nothing: before the note's day there is neither an indicator nor a CNPJ on
             // any receipt.
             vigencia("1.10", "65", "P", futuro);
             host(QStringLiteral("UPDATE NOVRA_PDV.CATEGORIA_PEDIDO SET UTILIZA_INTERMEDIADOR = 1"));
         }},
        {"1.20 in force from today's midnight, 1.10 from a second after it",
         [&] {
             // Today by the test's clock, while the reference compares with the server's SYSDATE,
             // so the two must agree on the date.
             const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
             // Exactly at the limit: the reference compares the day's midnight with >=, so a start
             // at 00:00:00 today is already in force.
             vigencia("1.20", "65", "P", QStringLiteral("TO_DATE('%1 00:00:00', 'DD/MM/YYYY HH24:MI:SS')").arg(hoje));
             // One second later the same comparison fails for the whole of today, because the
             // current time is cut to midnight before it is compared. Comparing with the full
             // current time would wrongly put 1.10 in force.
             vigencia("1.10", "65", "P", QStringLiteral("TO_DATE('%1 00:00:01', 'DD/MM/YYYY HH24:MI:SS')").arg(hoje));
         }},
        {"layout 3.10, every version in force, no intermediary",
         [&] {
             // Both days are set back to the past, since the step before left them at today.
             vigencia("1.10", "65", "P", passado);
             vigencia("1.20", "65", "P", passado);
             host(QStringLiteral("UPDATE NOVRA_PDV.CATEGORIA_PEDIDO SET UTILIZA_INTERMEDIADOR = 0"));
             // Only the NFC-e layout changes, the one the receipts look at: its first character is
             // now 3, so cash is written without the change added and the line for the change
             // disappears. The indicator is still expected, as it does not ask for the layout of
             // an NFC-e.
             host(QStringLiteral("UPDATE NOVRA_PDV.PARAMETROS SET VERSAO_XML_NFCE = '3.10'"));
         }},
    };
    // Turns one reference row into the text's KEY=value lines. Null columns give none, and the
    // last column, which in both statements is a key of the row, is left out.
    auto linhas = [](const db::ResultSet &r, size_t linha) {
        QStringList l;
        for (size_t c = 0; c + 1 < r.columns.size(); ++c)
            if (!r.rows[linha][c].isNull())
                l << r.columns[c].name.toUpper() + QLatin1Char('=') + r.rows[linha][c].toString();
        return l;
    };
    // The binds both references share. Environment and model are those the steps change the days
    // for; with others the reference would not see the changes.
    const QVariantMap nota{{QStringLiteral("EMPRESA"), 1}, {QStringLiteral("MODELO_DOC"), QStringLiteral("65")}, {QStringLiteral("AMBIENTE"), QStringLiteral("P")},
                           {QStringLiteral("P_ID_CUPOM"), 1}};
    // Proof, checked at the end, that the steps covered both outcomes; without it a fixture change
    // could make all steps alike and the comparisons would still pass.
    int comIntermediador = 0, semNota110 = 0;
    // Every CNPJ the reference gave in any step. A Null one goes in as an empty string, which none
    // of the final checks looks for.
    QSet<QString> cnpjs;
    for (const auto &passo : passos) {
        SCOPED_TRACE(passo.caso);
        // Must run before the parameters are read and before the text is made, as both depend on
        // what it stores.
        passo.muda();
        conectado();
        const QStringList texto = tx2(1).split(QLatin1Char('\n'));
        QVariantMap binds = nota;
        binds[QStringLiteral("PTIPO_ENVIO")] = QStringLiteral("NFCE");
        // The NF-e layout, which the indicator's statement names. The receipts' statement below is
        // given the NFC-e layout instead; the two are separate parameters.
        binds[QStringLiteral("PVERSAO_XML_NFE")] = host(QStringLiteral("SELECT VERSAO_XML FROM NOVRA_PDV.PARAMETROS WHERE CODIGO_EMPRESA = 1")).result.rows.at(0).at(0);
        const db::ResultSet indicador = host(QString::fromLatin1(kReferenciaIndicador), binds).result;
        // Empty when the indicator is Null, as the only other column is the id.
        const QStringList esperado = linhas(indicador, 0);
        // Stays empty when the text has no such line. value(0) of an empty list is empty too, so
        // the comparison below also covers the case in which neither side writes the indicator.
        QString escrito;
        for (const QString &l : texto)
            if (l.startsWith(QLatin1String("INDINTERMED_B25C="), Qt::CaseInsensitive))
                escrito = l;
        EXPECT_EQ(escrito.toStdString(), esperado.value(0).toStdString());
        // The receipts' reference for the indicator the text sent and the category's intermediary.
        const bool enviou = escrito.section(QLatin1Char('='), 1) == QLatin1String("1");
        // Each step in which the indicator went out as 1 is counted; a 0 and an absent line both
        // count as not sent.
        comIntermediador += enviou ? 1 : 0;
        // Starts again from the shared binds, as the receipts' statement names neither PTIPO_ENVIO
        // nor PVERSAO_XML_NFE.
        binds = nota;
        binds[QStringLiteral("PVERSAO_XML")] =
            host(QStringLiteral("SELECT VERSAO_XML_NFCE FROM NOVRA_PDV.PARAMETROS WHERE CODIGO_EMPRESA = 1")).result.rows.at(0).at(0);
        // Taken from the text and not from the reference, so that the receipts are judged by the
        // header they were sent with.
        binds[QStringLiteral("ENVIOU_B25C")] = enviou ? QStringLiteral("1") : QStringLiteral("0");
        binds[QStringLiteral("CNPJ_INTERMED")] =
            host(QStringLiteral("SELECT CNPJ_INTERMEDIADOR FROM NOVRA_PDV.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 5")).result.rows.at(0).at(0);
        // Run again in every step, since the note's days, the layout and the intermediary all
        // change its lines.
        const db::ResultSet ref = host(QString::fromLatin1(kReferenciaPagamentos), binds).result;
        // Six are the fixture's two receipts and receipts 13, 14, 16 and 17; twelve come from the
        // list of administrators, so 18 rows. Receipt 16 has a Null origin and counts as manual.
        ASSERT_EQ(ref.rows.size(), 6u + std::size(administradoras));  // the cancelled card and origin X left out
        QStringList esperadas;
        for (size_t r = 0; r < ref.rows.size(); ++r) {
            // Each receipt is a part of its own between its opening and closing lines, so a key
            // that slips into the neighbouring receipt breaks the comparison.
            esperadas << QStringLiteral("INCLUIRPARTE=YA") << linhas(ref, r) << QStringLiteral("SALVARPARTE=YA");
            // Column 4 is CNPJ_YA05; moving a column in the reference means changing this index
            // too. It is Null for all receipts while 1.10 is not in force, and also for manual
            // receipts and the GETNET card when there is no intermediary.
            semNota110 += ref.rows[r][4].isNull() ? 1 : 0;
            cnpjs.insert(ref.rows[r][4].toString());
        }
        // The first YA part of the text; the comparison takes the rest from there.
        const qsizetype inicio = texto.indexOf(QStringLiteral("INCLUIRPARTE=YA"));
        ASSERT_GE(inicio, 0);
        EXPECT_EQ(texto.mid(inicio, esperadas.size()).join(QLatin1Char('\n')).toStdString(), esperadas.join(QLatin1Char('\n')).toStdString());
        // The run above has the reference's length, so one more receipt after it would go unseen.
        // value() gives an empty string past the end, which passes.
        EXPECT_NE(texto.value(inicio + esperadas.size()).toStdString(), "INCLUIRPARTE=YA");
    }
    // The steps reached both sides of each rule.
    EXPECT_GT(comIntermediador, 0);
    // At least one step must have gone without an indicator of 1: by the steps' settings only the
    // first two of the seven send it.
    EXPECT_LT(comIntermediador, int(std::size(passos)));
    // Some receipt went without a CNPJ, so the branches that leave the key out were compared as
    // well.
    EXPECT_GT(semNota110, 0);
    // The card's CNPJ came from its operator, by the administrator's name and by the network.
    for (const char *cnpj : {"01027058000191", "12345678000195", "60701190000104", "99888777000166"})
        EXPECT_TRUE(cnpjs.contains(QString::fromLatin1(cnpj))) << cnpj;
}

// Replaces the items of coupon 1 for each case and, for each kind of text and state of the note,
// compares the entire header with the former statement's lines. The expected nature is also given
// by hand, so a mistake shared by the text and the reference would still show.
TEST_F(CupomItensLeitura, HeaderNatureAndExoneratedTotalEqualThoseTheStatementSummedFromTheItems)
{
    // Gives the cases a third nature that has a description, with accents that must survive the
    // way into the text. Code 7777 is deliberately not inserted: its case expects the bare code.
    host(QStringLiteral("INSERT INTO NOVRA_PDV.NATUREZA_OPERACAO (CODIGO_NATUREZA, DESCRICAO, CFOP) VALUES (5949, 'OUTRA SAÍDA NÃO ESPECIFICADA', '5949')"));
    // Each case's items of coupon 1: their nature (0 for none) and total ("NULL" for none); the
    // nature the header names, by the statement's order (the largest sum first, a Null sum before
    // any, equal sums by the lower code, no nature after every code). The embedded server sums
    // the statement's totals as binary fractions, so where equal decimal sums are not equal so
    // (`binario`) its statement may order them otherwise: there the text keeps the exact sums, as
    // PostgreSQL's statement and the totals of the text do.
    struct Item {
        // Zero becomes NULL in the item, as it is not a code in use here.
        int natureza;
        // Kept as SQL text so that decimals reach the server as written and a Null can be asked
        // for.
        const char *total;
    };
    const struct {
        // Used only in the failure trace.
        const char *caso;
        // Their order is the order of insertion and of the sequence given to item(), so a case can
        // have the higher code read first.
        std::vector<Item> itens;
        // A prefix is enough where the description is not the point; a blank one is compared
        // exactly instead, since every line would begin with it.
        const char *natureza;  // the start of the line's value; "" for a blank
        // For the case 0.10 + 0.20 against 0.30: as binary fractions the sum comes out slightly
        // above 0.30, so such a server would put 5405 first, while in exact decimals the two are
        // equal and the lower code 5102 wins.
        bool binario = false;
    } casos[] = {
        {"one nature larger", {{5405, "30"}, {5102, "89.85"}, {5102, "20"}}, "5102 VENDA DE MERCADORIA"},
        {"equal sums, the higher code read first", {{5405, "50"}, {5102, "20"}, {5102, "30"}}, "5102 "},
        {"equal sums of decimals no binary fraction holds", {{5405, "0.10"}, {5405, "0.20"}, {5102, "0.30"}}, "5102 ", true},
        {"a nature of no totals before a larger sum", {{5102, "89.85"}, {5405, "NULL"}, {5405, "NULL"}}, "5405 VENDA COM ST"},
        {"a Null total beside one is not counted", {{5102, "4.99"}, {5405, "NULL"}, {5405, "5"}}, "5405 "},
        {"two natures of no totals, the lower code", {{5949, "NULL"}, {5405, "NULL"}, {5102, "1"}}, "5405 "},
        {"items of no nature summing the most", {{0, "40"}, {5102, "39.99"}, {0, "NULL"}}, ""},
        {"no nature equal to a code's sum, after it", {{0, "10"}, {5949, "10"}}, "5949 OUTRA SAÍDA NÃO ESPECIFICADA"},
        {"a code missing from the natures", {{7777, "12"}, {5102, "11.99"}}, "7777"},
        {"negative sums, the nearer zero", {{5102, "-10"}, {5405, "-5.01"}, {5405, "0.02"}}, "5405 "},
        {"no items", {}, ""},
    };
    const int itemBase = 500;  // ids apart from the coupon's and the sequences'
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        // Each case must start without items, or those of the case before would add to its sums.
        // The case without items relies on this alone.
        host(QStringLiteral("DELETE FROM NOVRA_PDV.CUPOM_ITEM WHERE ID_CUPOM = 1"));
        // For the negative case 5405 adds up to -5.01 + 0.02 = -4.99, which is above -10, so it
        // comes first; sorting by size without the sign would choose 5102.
        for (size_t i = 0; i < caso.itens.size(); ++i) {
            const Item &it = caso.itens[i];
            // Every second item has a Null exonerated amount, the others 1.17 and 3.51, so three
            // items give 4.68 in the header, and one or two give 1.17. Without items the total is
            // 0.00 and its line is still written.
            item(itemBase + int(i), 1, int(i) + 3, 100, QStringLiteral("'000'"), 0, 1, 1, 1,
                 QStringLiteral("CODIGO_NATUREZA = %1, VALOR_TOTAL = %2, VALOR_DESONERACAO_BENEFICIO = %3")
                     .arg(it.natureza ? QString::number(it.natureza) : QStringLiteral("NULL"), QString::fromLatin1(it.total),
                          i % 2 ? QStringLiteral("NULL") : QStringLiteral("%1.%2").arg(i + 1).arg(17 * (i + 1) % 100, 2, 10, QLatin1Char('0'))));
        }
        // The NF-e kind and the NFC-e of layout 3.10 write no exonerated total in the header; the
        // intermediary indicator is written while technical note 1.10 is in force.
        const struct {
            // Chooses the kind of text; the coupon itself stays the same NFC-e one, of model 65.
            TTipoEnvioNFCe tipo;
            // The NFC-e layout; the NF-e layout remains at 4.00 in all four variants, as the
            // reference's bind states.
            const char *versaoNFCe;
            // Whether the note's day is set in the past or thirty days ahead.
            bool nota110;
        } variantes[] = {{TTipoEnvioNFCe::teNFCE, "4.00", true}, {TTipoEnvioNFCe::TeNFE, "4.00", true}, {TTipoEnvioNFCe::teNFCE, "3.10", true},
                         {TTipoEnvioNFCe::teNFCE, "4.00", false}};
        // Four variants for each of the eleven cases, each with its own text and reference.
        for (const auto &[tipo, versaoNFCe, nota110] : variantes) {
            const bool nfe = tipo == TTipoEnvioNFCe::TeNFE;
            SCOPED_TRACE(std::string(nfe ? "NF-e " : "NFC-e ") + versaoNFCe + (nota110 ? "" : ", 1.10 not yet in force"));
            // Has to be stored before conectado(), which reads the parameters; otherwise the text
            // would follow the layout of the previous variant.
            host(QStringLiteral("UPDATE NOVRA_PDV.PARAMETROS SET VERSAO_XML_NFCE = '%1'").arg(QLatin1String(versaoNFCe)));
            // Set in every variant, since the last one leaves the day in the future for the next
            // case. Model 65 is enough for the NF-e text too, as the coupon's own model is 65.
            vigencia("1.10", "65", "P", nota110 ? QStringLiteral("TO_DATE('01/06/2022', 'DD/MM/YYYY')") : QStringLiteral("SYSDATE + 30"));
            conectado();  // the company's parameters read again
            const QStringList texto = tx2(1, tipo).split(QLatin1Char('\n'));
            // The note's state is handed in as a number here, so this statement tests the header
            // alone; the days themselves are compared with the routine in the last test.
            const edoc_sql::Leitura ref(dbx.get(), QString::fromLatin1(kReferenciaCabecalho),
                                        {{QStringLiteral("P_ID_CUPOM"), 1},
                                         {QStringLiteral("PVERSAO_XML"), QString::fromLatin1(versaoNFCe)},
                                         {QStringLiteral("PVERSAO_XML_NFE"), QStringLiteral("4.00")},
                                         {QStringLiteral("PTIPO_ENVIO"), nfe ? QStringLiteral("NFE") : QStringLiteral("NFCE")},
                                         {QStringLiteral("NT110"), nota110 ? 1 : 0}});
            // One row per coupon: each join must find at most one match, and the nature is limited
            // to the first of its ranking.
            ASSERT_EQ(ref.linhas(), 1);
            QStringList esperadas;
            // Appends the row's lines to the list in column order.
            ref.tags(esperadas, 0);
            ASSERT_EQ(texto.value(0).toStdString(), "INCLUIR");
            // The header begins right after the line INCLUIR. As many lines are taken as the
            // reference has, and the line that follows must be the first total, so a header with
            // one line more or less fails even if the rest agrees.
            QStringList escritas = texto.mid(1, esperadas.size());
            EXPECT_TRUE(texto.value(1 + esperadas.size()).startsWith(QLatin1String("VBC_W03="))) << qPrintable(texto.value(1 + esperadas.size()));
            // The nature the statement's order gives, in the text and, but where the embedded
            // server's sums are binary, in the reference; the exonerated total only for the NFC-e of layout 4.
            const auto natureza = [](const QStringList &linhas) { return linhas.filter(QRegularExpression(QStringLiteral("^NATOP_B04="))); };
            // Only for the marked case and only when the server is not PostgreSQL; everywhere else
            // the reference's own nature is held to the expected one too.
            const bool binario = caso.binario && !TestDatabase::onPostgres();
            // Applied to both lists of lines. An ASSERT inside leaves only this function, so the
            // checks after the call still run.
            const auto confere = [&](const QStringList &linhas) {
                // The line is expected even without a nature: the statement joins code and
                // description with a space between them, which is not Null when both are, so the
                // key is written with nothing visible after it.
                ASSERT_EQ(natureza(linhas).size(), 1);
                if (*caso.natureza)
                    EXPECT_TRUE(natureza(linhas).at(0).startsWith(QStringLiteral("NATOP_B04=") + QString::fromUtf8(caso.natureza))) << qPrintable(natureza(linhas).at(0));
                else
                    EXPECT_EQ(natureza(linhas).at(0).toStdString(), "NATOP_B04=");
            };
            confere(escritas);
            // Shows that the hand-written expectation and the former statement agree, so the text
            // is not merely compared with itself.
            if (!binario)
                confere(esperadas);
            // The nature line is taken out of both lists, and only that one: all other header
            // lines must still be equal in this case.
            if (binario) {
                escritas.removeAll(natureza(escritas).value(0));
                esperadas.removeAll(natureza(esperadas).value(0));
            }
            // Values, order and number of lines at once, for everything that is not taken out
            // above.
            EXPECT_EQ(escritas.join(QLatin1Char('\n')).toStdString(), esperadas.join(QLatin1Char('\n')).toStdString());
            // Counted in the reference, to make sure the variants reach both outcomes. As both
            // lists have just been compared, the count holds for the text as well.
            EXPECT_EQ(esperadas.filter(QRegularExpression(QStringLiteral("^VICMSDESON_W04A="))).size(), !nfe && QByteArray(versaoNFCe) == "4.00" ? 1 : 0);
            // The NF-e and the NFC-e of layout 3.10 write it too; only the note's day decides
            // here.
            EXPECT_EQ(esperadas.filter(QRegularExpression(QStringLiteral("^INDINTERMED_B25C="))).size(), nota110 ? 1 : 0);
        }
    }
}

// Compares the three days the header statement reads by itself with those the routine returns for
// the same coupon and environment. No expected date is written down, so the routine alone defines
// which of several days counts.
TEST_F(CupomItensLeitura, HeaderTechnicalNoteDaysEqualThoseOfTheRoutine)
{
    // Coupon 1 of company 1 and model 65, 2 of model 55, 3 of no company.
    cupomNFCe(2, QStringLiteral("17241211222333000181550010000001241000001240"));
    // Becomes the coupon of no company below. It keeps its model, so days of no company may still
    // apply to it.
    cupomNFCe(3, QStringLiteral("17241211222333000181650010000001251000001251"));
    // Only the model's id is changed, as both statements are asked for the note's days by the
    // coupon's model.
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET ID_MODELO_DOCUMENTO_EFD = 2 WHERE ID_CUPOM = 2"));
    // The company is Null and not zero: a comparison with it is never true, so a header statement
    // that matched days by company alone would find nothing where the routine may give a general
    // day.
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET CODIGO_EMPRESA = NULL WHERE ID_CUPOM = 3"));
    // Adds a day beside those already there, so that several may compete for the same version,
    // model and environment. The company goes in without quotes, which lets the word NULL mean a
    // day of no company.
    auto dia = [&](const char *versao, const char *empresa, const char *modelo, const char *ambiente, const char *data) {
        host(QStringLiteral("INSERT INTO NOVRA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_NOTA_TECNICA, VERSAO, CODIGO_EMPRESA, MODELO_DOCUMENTO, AMBIENTE, DATA_VIGENCIA) "
                            "VALUES ('2020.006', %1, %2, '%3', '%4', TO_DATE('%5', 'DD/MM/YYYY HH24:MI:SS'))")
                 .arg(QLatin1String(versao), QLatin1String(empresa), QLatin1String(modelo), QLatin1String(ambiente), QLatin1String(data)));
    };
    // Each step adds to the fixture's days of no company (1.00, 1.10 and 1.20 of both models and
    // environments P and H, 01/06/2022).
    const struct {
        // Joined in the trace with the coupon and the environment, as the same checks run for all
        // combinations.
        const char *caso;
        // Only adds or deletes days; nothing is undone, so each step is compared with those of the
        // earlier ones still in the table.
        std::function<void()> muda;
    } passos[] = {
        {"the days of no company", [] {}},
        {"a later day of the company's own", [&] { dia("1.10", "1", "65", "P", "01/03/2023 00:00:00"); }},
        {"an earlier day of the company's own, and one of another company", [&] {
             // From now on company 1 has two days for 1.10, this one and 01/03/2023. The time of
             // 08:30 matters as well, since the full date and time are compared.
             dia("1.10", "1", "65", "P", "15/02/2023 08:30:00");
             // Company 2 has no coupon here; its early day would show up if a day were taken
             // without looking at the company.
             dia("1.20", "2", "65", "P", "01/01/2020 00:00:00");
         }},
        {"an earlier day of no company beside the company's", [&] { dia("1.10", "NULL", "65", "P", "01/01/2021 00:00:00"); }},
        {"a company day in lower-case environment, one of company 0", [&] {
             // Lower-case h for a question asked with H: the header statement must treat the case
             // of the environment as the routine does, whichever way that is.
             dia("1.00", "1", "55", "h", "02/02/2024 00:00:00");
             // Company 0 is neither a company with a coupon here nor the Null of the general days,
             // so this tells whether zero is taken for no company.
             dia("1.20", "0", "65", "P", "03/03/2023 00:00:00");
         }},
        {"no day of version 1.20 for model 55", [&] {
             // Model 55 is coupon 2's, which is thus left without a day for this version, while
             // the other two coupons keep theirs.
             host(QStringLiteral("DELETE FROM NOVRA_PDV.NOTA_TECNICA_VIGENCIA WHERE VERSAO = 1.20 AND MODELO_DOCUMENTO = '55'"));
         }},
    };
    // Checked at the end, so the test cannot pass by comparing only the fixture's days with each
    // other.
    int diasProprios = 0, semDia = 0;
    for (const auto &passo : passos) {
        SCOPED_TRACE(passo.caso);
        passo.muda();
        // Six steps, three coupons, three environments and three versions make 162 comparisons. No
        // day is stored for environment X, which shows what both sides do with an unknown one.
        for (int cupom : {1, 2, 3})
            for (const char *ambiente : {"P", "H", "X"}) {
                SCOPED_TRACE(std::to_string(cupom) + ambiente);
                // The routine's answer is read anew each time, since every step changes the table
                // it looks at.
                const edoc_sql::Leitura ref(dbx.get(), QString::fromLatin1(kReferenciaVigencias),
                                            {{QStringLiteral("P_ID_CUPOM"), cupom}, {QStringLiteral("AMBIENTE"), QString::fromLatin1(ambiente)}});
                // The statement in use, with all the binds it names. The kind and the layouts are
                // fixed, as only the three day columns are looked at here.
                const edoc_sql::Leitura lido(dbx.get(), edoc_sql::cabecalhoCupom(),
                                             {{QStringLiteral("P_ID_CUPOM"), cupom},
                                              {QStringLiteral("PVERSAO_XML"), QStringLiteral("4.00")},
                                              {QStringLiteral("PVERSAO_XML_NFE"), QStringLiteral("4.00")},
                                              {QStringLiteral("PTIPO_ENVIO"), QStringLiteral("NFCE")},
                                              {QStringLiteral("AMBIENTE"), QString::fromLatin1(ambiente)}});
                ASSERT_EQ(ref.linhas(), 1);
                ASSERT_EQ(lido.linhas(), 1);
                for (const char *coluna : {"VIGENCIA_100", "VIGENCIA_110", "VIGENCIA_120"}) {
                    // The position is looked up in each result by name, because the header
                    // statement has many more columns and a position in one says nothing of the
                    // other.
                    const int r = ref.exige(QString::fromLatin1(coluna)), c = lido.exige(QString::fromLatin1(coluna));
                    // Checked before the values, so a day found on one side only is reported as
                    // such and stops the test.
                    ASSERT_EQ(lido.nulo(0, c), ref.nulo(0, r)) << coluna;
                    // Date with time, so a statement that dropped the hour would differ at the day
                    // of 15/02/2023 08:30.
                    EXPECT_EQ(lido.dataHora(0, c), ref.dataHora(0, r)) << coluna;
                    semDia += ref.nulo(0, r) ? 1 : 0;
                    // The fixture's days are all of 2022 and none of the added ones is, so another
                    // year shows that a day added by a step was chosen. The Null check comes
                    // first, so no date is read from an empty column.
                    diasProprios += !ref.nulo(0, r) && ref.dataHora(0, r).date().year() != 2022 ? 1 : 0;
                }
            }
    }
    // The steps reached days of no company, the company's own and none.
    EXPECT_GT(semDia, 0);
    // Without an added day ever being chosen the comparisons would say nothing about the order of
    // precedence between days.
    EXPECT_GT(diasProprios, 0);
}
