// A point-of-sale coupon as TX2 text, issued as NFC-e (model 65) or as NF-e (model 55): the
// header, the totals, the items, the payment parts with the intermediary part, the printer and
// the e-mail lines. The keys are the queries' column aliases, written in upper case as the
// database reports unquoted names; the statements run on the host's coupon connection, the
// intermediary part and the category lookups on "Data_Base".
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_LeituraTX2.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "sys/FormatSettings.h"

#include <QDateTime>
#include <memory>

namespace {

using edoc_sql::Leitura;

// CSTs whose ICMS base and value count, and those with a substitution base.
#define CST_BASE "'000','010','020','051','070','090','100','110','120','151','170','190','200','210','220','251','270','290','900'"
#define CST_ST "'010','030','070','090','110','130','170','190','201','202','210','230','270','290','900'"
#define CST_SIMPLES "'101','102','201','202','500','900'"
// A normal-regime CST: 0, 1 or 2 followed by one of the situation pairs.
#define CST_NORMAL(c)                                                                                                                      \
    "(SUBSTR(" c ", 1, 1) IN ('0','1','2') AND SUBSTR(" c ", 2, 2) IN ('00','10','20','30','40','41','50','51','60','70','90'))"

const char *const kSqlExisteCST900 =
    "SELECT /*PRG#4410*/ MAX(ID_CUPOM) EXISTE FROM NOVRA_PDV.CUPOM_ITEM WHERE ID_CUPOM = :P_ID_CUPOM AND ICMS_CST = '900'";

// Q_TagsNFCe: the header of the coupon.
const char *const kSqlTagsNFCe =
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
    "       CASE WHEN TRUNC(SYSDATE) >= NOVRA_PDV.DATAVIGENCIANOTATECNICA('2020.006', :EMPRESA, :MODELO_DOC, 1.10, :AMBIENTE)\n"
    "             AND (:PTIPO_ENVIO = 'NFCE' OR :PVERSAO_XML_NFE IN ('3.10', '4.00'))\n"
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

// Q_TagsNFCe_Soma_Totais: the items summed, with the company's tax regime.
const char *const kSqlTotaisNFCe =
    "SELECT /*PRG#4412*/\n"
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

// Q_TagsNFCeItem: one row per item, numbered in insertion order; the layout-3 differences by
// the version of the coupon's kind.
const char *const kSqlItensNFCe =
    "SELECT /*PRG#4413*/ X.NITEM_H02,\n"
    "       CASE WHEN X.V3 = 1 THEN ' ' ELSE X.CODIGO_BARRAS END CEAN_I03,\n"
    "       X.CODIGO_PRODUTO CPROD_I02,\n"
    "       CASE WHEN X.AMBIENTE_NFCE = '2' AND X.NITEM_H02 = 1 THEN 'NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL'\n"
    "            ELSE X.DESCRICAO END XPROD_I04,\n"
    "       CASE WHEN TRIM(X.NCM) = '99' THEN '99' ELSE LPAD(TRIM(REPLACE(X.NCM, '.', '')), 8, '0') END NCM_I05,\n"
    "       CASE WHEN TRIM(X.CEST) IS NULL THEN NULL ELSE LPAD(TRIM(REPLACE(X.CEST, '.', '')), 7, '0') END CEST_I05C,\n"
    "       NULL INDESCALA_I05D, NULL CNPJFAB_I05E,\n"
    "       CASE WHEN X.V3 = 1 THEN NULL ELSE X.CODIGO_BENEFICIO END CBENEF_I05F,\n"
    "       NULL EXTIPI_I06,\n"
    "       X.CFOP CFOP_I08, X.UNIDADE UCOM_I09,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(X.QUANTIDADE, 4) QCOM_I10,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(X.VALOR_UNITARIO, 2) VUNCOM_I10A,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(X.VALOR_TOTAL, 2) VPROD_I11,\n"
    "       CASE WHEN X.V3 = 1 THEN NULL ELSE X.CODIGO_BARRAS END CEANTRIB_I12,\n"
    "       X.UNIDADE UTRIB_I13,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(X.QUANTIDADE, 4) QTRIB_I14,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(X.VALOR_UNITARIO, 2) VUNTRIB_I14A,\n"
    "       CASE WHEN " CST_NORMAL("X.ICMS_CST") " OR X.ICMS_CST IN (" CST_SIMPLES ")\n"
    "            THEN CASE WHEN X.ICMS_ORIGEM = 9 THEN 0 ELSE X.ICMS_ORIGEM END ELSE NULL END ORIG_N11,\n"
    "       CASE WHEN " CST_NORMAL("X.ICMS_CST") " THEN SUBSTR(X.ICMS_CST, 2, 2) ELSE NULL END CST_N12,\n"
    "       CASE WHEN X.ICMS_CST IN (" CST_BASE ") THEN X.ICMS_MODALIDADE ELSE NULL END MODBC_N13,\n"
    "       CASE WHEN X.ICMS_CST IN (" CST_BASE ") THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.ICMS_BASE, 2) ELSE NULL END VBC_N15,\n"
    "       CASE WHEN X.ICMS_CST IN (" CST_BASE ") THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.ICMS_ALIQUOTA, 2) ELSE NULL END PICMS_N16,\n"
    "       CASE WHEN X.ICMS_CST IN (" CST_BASE ") THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.ICMS_VALOR, 2) ELSE NULL END VICMS_N17,\n"
    "       NULL VBCFCP_N17A, NULL PFCP_N17B, NULL VFCP_N17C, NULL VBCFCPST_N23A, NULL PFCPST_N23B, NULL VFCPST_N23D,\n"
    "       NULL PST_N26A, NULL VICMSSUBSTITUTO_N26B, NULL VBCFCPSTRET_N27A, NULL PFCPSTRET_N27B, NULL VFCPSTRET_N27D,\n"
    "       CASE WHEN X.V3 = 0 AND NVL(X.VALOR_DESONERACAO_BENEFICIO, 0) > 0\n"
    "                 AND SUBSTR(X.ICMS_CST, 1, 1) IN ('0','1','2') AND SUBSTR(X.ICMS_CST, 2, 2) IN ('20','30','40','41','50','70','90')\n"
    "            THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.VALOR_DESONERACAO_BENEFICIO, 2) ELSE NULL END VICMSDESON_N28A,\n"
    "       CASE WHEN X.V3 = 0 AND NVL(X.VALOR_DESONERACAO_BENEFICIO, 0) > 0\n"
    "                 AND ((SUBSTR(X.ICMS_CST, 1, 1) IN ('0','1','2') AND SUBSTR(X.ICMS_CST, 2, 2) IN ('30','40','41','51'))\n"
    "                      OR (X.CODIGO_BENEFICIO IS NOT NULL AND X.ICMS_MODALIDADE IS NOT NULL))\n"
    "            THEN X.ICMS_MODALIDADE ELSE NULL END MOTDESICMS_N28,\n"
    "       CASE WHEN X.ICMS_CST IN (" CST_ST ") THEN X.ICMS_ST_MODALIDADE ELSE NULL END MODBCST_N18,\n"
    "       CASE WHEN X.ICMS_CST IN ('201', '202') AND NVL(X.ICMS_ST_MVA, 0) <> 0 THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.ICMS_ST_MVA, 2)\n"
    "            ELSE NULL END PMVAST_N19,\n"
    "       CASE WHEN X.ICMS_CST IN (" CST_ST ") THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.ICMS_ST_BASE, 2) ELSE NULL END VBCST_N21,\n"
    "       CASE WHEN X.ICMS_CST IN (" CST_ST ") THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.ICMS_ST_ALIQUOTA, 2) ELSE NULL END PICMSST_N22,\n"
    "       CASE WHEN X.ICMS_CST IN (" CST_ST ") THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.ICMS_ST_VALOR, 2) ELSE NULL END VICMSST_N23,\n"
    "       CASE WHEN X.ICMS_CST IN (" CST_BASE ") AND NVL(X.ICMS_REDUCAO, 0) <> 0 THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.ICMS_REDUCAO, 2)\n"
    "            ELSE NULL END PREDBC_N14,\n"
    "       CASE WHEN X.ICMS_CST IN (" CST_SIMPLES ") THEN X.ICMS_CST ELSE NULL END CSOSN_N12A,\n"
    "       CASE WHEN X.ICMS_CST IN ('101', '201', '900') AND NVL(X.ICMS_CREDITO_SN_ALIQUOTA, 0) <> 0\n"
    "            THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.ICMS_CREDITO_SN_ALIQUOTA, 2) ELSE NULL END PCREDSN_N29,\n"
    "       CASE WHEN X.ICMS_CST IN ('101', '201', '900') AND NVL(X.ICMS_CREDITO_SN_VALOR, 0) <> 0\n"
    "            THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.ICMS_CREDITO_SN_VALOR, 2) ELSE NULL END VCREDICMSSN_N30,\n"
    "       CASE WHEN X.TIPO_NOTA = 'NFE' THEN '999' ELSE NULL END CENQ_O06,\n"
    "       CASE WHEN X.TIPO_NOTA = 'NFE' AND X.IPI_CST IS NOT NULL THEN SUBSTR(LPAD(X.IPI_CST, 3, '0'), 2, 2) ELSE NULL END CST_O09,\n"
    "       CASE WHEN X.TIPO_NOTA = 'NFE' AND X.IPI_CST IS NOT NULL THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.IPI_BASE, 2) ELSE NULL END VBC_O10,\n"
    "       CASE WHEN X.TIPO_NOTA = 'NFE' AND X.IPI_CST IS NOT NULL THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.IPI_ALIQUOTA, 2) ELSE NULL END PIPI_O13,\n"
    "       CASE WHEN X.TIPO_NOTA = 'NFE' AND X.IPI_CST IS NOT NULL THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.IPI_VALOR, 2) ELSE NULL END VIPI_O14,\n"
    "       X.PIS_CST CST_Q06,\n"
    "       CASE WHEN X.PIS_CST IN ('01', '02') OR X.PIS_CST NOT IN ('01','02','03','04','06','07','08','09')\n"
    "            THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.PIS_BASE, 2) ELSE NULL END VBC_Q07,\n"
    "       CASE WHEN X.PIS_CST IN ('01', '02') OR X.PIS_CST NOT IN ('01','02','03','04','06','07','08','09')\n"
    "            THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.PIS_ALIQUOTA, 2) ELSE NULL END PPIS_Q08,\n"
    "       CASE WHEN X.PIS_CST IN ('01', '02', '03') OR X.PIS_CST NOT IN ('01','02','03','04','06','07','08','09')\n"
    "            THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.PIS_VALOR, 2) ELSE NULL END VPIS_Q09,\n"
    "       CASE WHEN X.PIS_CST = '03' THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.QUANTIDADE, 4) ELSE NULL END QBCPROD_Q10,\n"
    "       CASE WHEN X.PIS_CST = '03' THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.PIS_ALIQUOTA, 2) ELSE NULL END VALIQPROD_Q11,\n"
    "       X.COFINS_CST CST_S06,\n"
    "       CASE WHEN X.COFINS_CST IN ('01', '02') OR X.COFINS_CST NOT IN ('01','02','03','04','06','07','08','09')\n"
    "            THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.COFINS_BASE, 2) ELSE NULL END VBC_S07,\n"
    "       CASE WHEN X.COFINS_CST IN ('01', '02') OR X.COFINS_CST NOT IN ('01','02','03','04','06','07','08','09')\n"
    "            THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.COFINS_ALIQUOTA, 2) ELSE NULL END PCOFINS_S08,\n"
    "       CASE WHEN X.COFINS_CST IN ('01', '02', '03') OR X.COFINS_CST NOT IN ('01','02','03','04','06','07','08','09')\n"
    "            THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.COFINS_VALOR, 2) ELSE NULL END VCOFINS_S11,\n"
    "       CASE WHEN X.COFINS_CST = '03' THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.QUANTIDADE, 4) ELSE NULL END QBCPROD_S09,\n"
    "       CASE WHEN X.COFINS_CST = '03' THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.COFINS_ALIQUOTA, 2) ELSE NULL END VALIQPROD_S10,\n"
    "       CASE WHEN X.DESCONTO = 0 THEN NULL ELSE NOVRA_PDV.FORMAT_VALOR_NFCE(X.DESCONTO, 2) END VDESC_I17,\n"
    "       CASE WHEN X.ACRESCIMO = 0 THEN NULL ELSE NOVRA_PDV.FORMAT_VALOR_NFCE(X.ACRESCIMO, 2) END VOUTRO_I17A,\n"
    "       1 INDTOT_I17B,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(CASE WHEN NVL(X.VALOR_TRIBUTOS_APROXIMADO, 0) > 0 THEN X.VALOR_TRIBUTOS_APROXIMADO\n"
    "                                        ELSE NVL(X.VALOR_TOTAL_TRIBUTOS, 0) END, 2) VTOTTRIB_M02,\n"
    "       X.ID_CUPOM_ITEM\n"
    "  FROM (SELECT I.*, ROW_NUMBER() OVER (ORDER BY I.SEQUENCIAL_INS, I.ID_CUPOM_ITEM) NITEM_H02,\n"
    "               P.CODIGO_BARRAS, P.DESCRICAO, P.UNIDADE, CF.NCM, CF.CEST, N.CFOP,\n"
    "               NVL(I.VALOR_DESCONTO, 0) + NVL(I.VALOR_DESCONTO_VENDA, 0) DESCONTO,\n"
    "               NVL(I.VALOR_ACRESCIMO, 0) + NVL(I.VALOR_ACRESCIMO_VENDA, 0) ACRESCIMO,\n"
    "               PNFE.IDENTIFICACAO_AMBIENTE_NFCE AMBIENTE_NFCE,\n"
    "               CASE WHEN :MODELO_DOC = '55' THEN 'NFE' ELSE 'NFCE' END TIPO_NOTA,\n"
    "               CASE WHEN SUBSTR(CASE WHEN :MODELO_DOC = '55' THEN PNFE.VERSAO_XML ELSE PNFE.VERSAO_XML_NFCE END, 1, 1) = '3'\n"
    "                    THEN 1 ELSE 0 END V3\n"
    "          FROM NOVRA_PDV.CUPOM_ITEM I\n"
    "          LEFT JOIN NOVRA_PDV.PRODUTO P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO\n"
    "          LEFT JOIN NOVRA_PDV.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL\n"
    "          LEFT JOIN NOVRA_PDV.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA = I.CODIGO_NATUREZA\n"
    "          LEFT JOIN NOVRA_PDV.PARAMETROS PNFE ON PNFE.CODIGO_EMPRESA = :EMPRESA\n"
    "         WHERE I.ID_CUPOM = :P_ID_CUPOM) X\n"
    " ORDER BY X.NITEM_H02";

// Q_ParteNFCe: the receipts, those of the payment terminal first part, the manual ones second.
#define NT_110 "TRUNC(SYSDATE) >= NVL(NOVRA_PDV.DATAVIGENCIANOTATECNICA('2020.006', :EMPRESA, :MODELO_DOC, 1.10, :AMBIENTE), SYSDATE + 1)"
#define NT_120 "TRUNC(SYSDATE) >= NVL(NOVRA_PDV.DATAVIGENCIANOTATECNICA('2020.006', :EMPRESA, :MODELO_DOC, 1.20, :AMBIENTE), SYSDATE + 1)"
#define BANDEIRA(t)                                                                                                                        \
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

const char *const kSqlParteNFCe =
    "SELECT /*PRG#4414*/ X.TPAG_YA02, X.XPAG_YA02A, X.VPAG_YA03, X.TPINTEGRA_YA04A, X.CNPJ_YA05, X.TBAND_YA06, X.CAUT_YA07,\n"
    "       X.VTROCO_YA09, X.CHAVE\n"
    "  FROM (SELECT R.ID_CUPOM_RECEBIMENTO ORDEM, F.CODIGO_FORMA_PGTO_SEFAZ TPAG_YA02,\n"
    "               CASE WHEN " NT_120 " AND F.CODIGO_FORMA_PGTO_SEFAZ = '99' THEN NVL(R.DESCRICAO, F.DESCRICAO) ELSE NULL END XPAG_YA02A,\n"
    "               CASE WHEN SUBSTR(:PVERSAO_XML, 1, 1) <> '3' AND F.CODIGO_FORMA_PGTO_SEFAZ = '01'\n"
    "                    THEN NOVRA_PDV.FORMAT_VALOR_NFCE(R.VALOR + NVL(C.VALOR_TROCO, 0), 2)\n"
    "                    ELSE NOVRA_PDV.FORMAT_VALOR_NFCE(R.VALOR, 2) END VPAG_YA03,\n"
    "               1 TPINTEGRA_YA04A,\n"
    "               CASE WHEN " NT_110 " THEN\n"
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
    "               " BANDEIRA("UPPER(NVL(OP.DESCRICAO, T.NOME_ADMINISTRADORA))") " TBAND_YA06,\n"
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
    "               CASE WHEN " NT_120 " AND F.CODIGO_FORMA_PGTO_SEFAZ = '99' THEN NVL(R.DESCRICAO, F.DESCRICAO) ELSE NULL END XPAG_YA02A,\n"
    "               CASE WHEN SUBSTR(:PVERSAO_XML, 1, 1) <> '3' AND F.CODIGO_FORMA_PGTO_SEFAZ = '01'\n"
    "                    THEN NOVRA_PDV.FORMAT_VALOR_NFCE(R.VALOR + NVL(C.VALOR_TROCO, 0), 2)\n"
    "                    ELSE NOVRA_PDV.FORMAT_VALOR_NFCE(R.VALOR, 2) END VPAG_YA03,\n"
    "               CASE WHEN F.CODIGO_FORMA_PGTO_SEFAZ IN ('03', '04') THEN 2 ELSE NULL END TPINTEGRA_YA04A,\n"
    "               CASE WHEN " NT_110 " AND :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED ELSE NULL END CNPJ_YA05,\n"
    "               NULL TBAND_YA06, NULL CAUT_YA07,\n"
    "               CASE WHEN SUBSTR(:PVERSAO_XML, 1, 1) = '4' AND F.CODIGO_FORMA_PGTO_SEFAZ = '01'\n"
    "                    THEN NOVRA_PDV.FORMAT_VALOR_NFCE(NVL(C.VALOR_TROCO, 0), 2) ELSE NULL END VTROCO_YA09,\n"
    "               R.ID_CUPOM_RECEBIMENTO CHAVE\n"
    "          FROM NOVRA_PDV.CUPOM_RECEBIMENTO R\n"
    "          JOIN NOVRA_PDV.CUPOM C ON C.ID_CUPOM = R.ID_CUPOM\n"
    "          LEFT JOIN NOVRA_PDV.FORMA_PAGAMENTO F ON F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO\n"
    "         WHERE R.ID_CUPOM = :P_ID_CUPOM AND NVL(R.ORIGEM, 'M') = 'M') X\n"
    " ORDER BY X.ORDEM";

// Q_Parte_YB ("Data_Base"): the intermediary of the sale.
const char *const kSqlParteYB =
    "SELECT /*PRG#4415*/ :CNPJ_INTERMED CNPJ_YB02, :ID_PERFIL IDCADINTTRAN_YB03, 'FIXO' CHAVE FROM DUAL WHERE :ENVIOU_B25C = '1'";

// Q_TagsNFCeExtra: the change of layout 3.10, written after "SALVAR".
const char *const kSqlExtraNFCe =
    "SELECT /*PRG#4416*/ NOVRA_PDV.FORMAT_VALOR_NFCE(NVL(C.VALOR_TROCO, 0), 2) VALORTROCO, C.ID_CUPOM FROM NOVRA_PDV.CUPOM C WHERE C.ID_CUPOM = :P_ID_CUPOM";

QString parametroCupom(TDataSet *p, const char *coluna)
{
    if (!p || !p->Active() || p->IsEmpty())
        return QString();
    TField *f = p->FindField(QString::fromLatin1(coluna));
    return f ? f->AsString().trimmed() : QString();
}

}  // namespace

// --- Lookups of one coupon ---------------------------------------------------------------------

double TF_eDoc::empresaCupom(double id_cupom)
{
    Leitura l(conexaoCupom(), QStringLiteral("SELECT /*PRG#4417*/ CODIGO_EMPRESA FROM NOVRA_PDV.CUPOM WHERE ID_CUPOM = :ID_CUPOM"),
              {{QStringLiteral("ID_CUPOM"), id_cupom}});
    return l.vazia() || l.nulo(0, 0) ? 0 : l.valor(0, 0).toDouble();
}

QString TF_eDoc::modeloDocumentoCupom(double id_cupom)
{
    Leitura l(conexaoCupom(),
              QStringLiteral("SELECT /*PRG#4418*/ M.CODIGO FROM NOVRA_PDV.CUPOM C\n"
                             "  JOIN NOVRA_PDV.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD\n"
                             " WHERE C.ID_CUPOM = :ID_CUPOM"),
              {{QStringLiteral("ID_CUPOM"), id_cupom}});
    return l.vazia() ? QString() : l.texto(0, 0);
}

double TF_eDoc::categoriaPedidoCupom(double id_cupom)
{
    Leitura l(QStringLiteral("SELECT /*PRG#4419*/ SEQUENCIAL_CATEGORIA_PEDIDO FROM NOVRA_PDV.CUPOM WHERE ID_CUPOM = :ID_CUPOM"),
              {{QStringLiteral("ID_CUPOM"), id_cupom}});
    return l.vazia() || l.nulo(0, 0) ? 0 : l.valor(0, 0).toDouble();
}

QString TF_eDoc::cnpjIntermediadorCupom(double categoria)
{
    Leitura l(QStringLiteral("SELECT /*PRG#4420*/ CNPJ_INTERMEDIADOR FROM NOVRA_PDV.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"),
              {{QStringLiteral("CATEGORIA"), categoria}});
    return l.vazia() ? QString() : l.texto(0, 0);
}

QString TF_eDoc::perfilIntermediadorCupom(double categoria)
{
    Leitura l(QStringLiteral("SELECT /*PRG#4421*/ IDENTIFICACAO_PERFIL FROM NOVRA_PDV.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"),
              {{QStringLiteral("CATEGORIA"), categoria}});
    return l.vazia() ? QString() : l.texto(0, 0);
}

QDateTime TF_eDoc::dataVigenciaNotaTecnicaFD(const QString &codigo, const QString &modelo, double empresa, double versao, const QString &ambiente)
{
    Leitura l(conexaoCupom(),
              QStringLiteral("SELECT novra_pdv.datavigencianotatecnica(:CODTECNICO, :EMPRESA, :MODELO_DOCUMENTO, :VERSAO, :AMBIENTE) AS DATA_VIGENCIA "
                             "FROM DUAL"),
              {{QStringLiteral("CODTECNICO"), codigo},
               {QStringLiteral("EMPRESA"), empresa},
               {QStringLiteral("MODELO_DOCUMENTO"), modelo},
               {QStringLiteral("VERSAO"), versao},
               {QStringLiteral("AMBIENTE"), ambiente}});
    // A null date reads as the zero date, which never counts as in force.
    if (l.vazia() || l.nulo(0, 0))
        return sys::daysToDateTime(0);
    const QVariant v = l.valor(0, 0);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return sys::daysToDateTime(v.toDouble());
}

// --- The TX2 text --------------------------------------------------------------------------------

QString TF_eDoc::ambienteCupom()
{
    QString ambiente = lblAmbiente->Caption().trimmed();
    if (ambiente.isEmpty())
        ambiente = ValidarStatusNFCe(managerGet(QStringLiteral("nfce/status"))).Ambiente.trimmed();
    return ambiente.isEmpty() ? QStringLiteral("P") : ambiente;
}

bool TF_eDoc::existeCST900Cupom(double id_cupom)
{
    Leitura l(conexaoCupom(), QString::fromLatin1(kSqlExisteCST900), {{QStringLiteral("P_ID_CUPOM"), id_cupom}});
    return !l.vazia() && !l.nulo(0, 0);
}

void TF_eDoc::gerarTX2NFCe(TNFCe &cupom, TRichEdit *mmFita)
{
    cupom.NFCe.clear();
    QStringList &lista = cupom.NFCe;
    lista << QStringLiteral("INCLUIR");
    const QString ambiente = ambienteCupom().left(1);
    const double empresa = empresaCupom(cupom.id_NFCe);
    const QString modelo = modeloDocumentoCupom(cupom.id_NFCe);
    const bool cst900 = existeCST900Cupom(cupom.id_NFCe);
    TDataSet *p = parametrosCupom();
    const QString versaoNFCe = parametroCupom(p, "VERSAO_XML_NFCE");
    const QString versaoNFe = parametroCupom(p, "VERSAO_XML");
    const bool nfe = cupom.TipoEnvio == TTipoEnvioNFCe::TeNFE;
    const QString tipo = nfe ? QStringLiteral("NFE") : QStringLiteral("NFCE");
    TDatabase *db = conexaoCupom();
    const Leitura cabecalho(db, QString::fromLatin1(kSqlTagsNFCe),
                            {{QStringLiteral("P_ID_CUPOM"), cupom.id_NFCe},
                             {QStringLiteral("PVERSAO_XML"), versaoNFCe},
                             {QStringLiteral("PVERSAO_XML_NFE"), versaoNFe},
                             {QStringLiteral("PTIPO_ENVIO"), tipo},
                             {QStringLiteral("AMBIENTE"), ambiente},
                             {QStringLiteral("EMPRESA"), empresa},
                             {QStringLiteral("MODELO_DOC"), modelo}});
    if (cabecalho.vazia())
        throw Exception(QStringLiteral("Atenção! Cupom %1 não encontrado!").arg(cupom.id_NFCe, 0, 'f', 0));
    const Leitura totais(db, QString::fromLatin1(kSqlTotaisNFCe),
                         {{QStringLiteral("P_ID_CUPOM"), cupom.id_NFCe},
                          {QStringLiteral("PVERSAO_XML_NFE"), versaoNFe},
                          {QStringLiteral("PEXISTECST900"), cst900 ? 1 : 0}});
    // The key follows the kind's prefix ("NFCE" or "NFE"), whichever kind is sent.
    cupom.chave_acesso = cabecalho.texto(0, QStringLiteral("ID_A03")).mid(tipo.size(), 44);
    cabecalho.tags(lista, 0);
    if (!totais.vazia())
        totais.tags(lista, 0);
    adicionarItensTX2NFCe(lista, mmFita, cupom.id_NFCe);
    if (!nfe || versaoNFe == QLatin1String("4.00"))
        adicionarPagamentosTX2NFCe(lista, cupom.id_NFCe);
    if (!nfe && parametroCupom(p, "FORMA_IMPRESSAO").toUpper() == QLatin1String("E") && !parametroCupom(p, "NFCE_IMPRESSORA").isEmpty())
        lista << QStringLiteral("Impressora=") + parametroCupom(p, "NFCE_IMPRESSORA");
    adicionarEmailTX2NFCe(lista, mmFita, cupom.TipoEnvio, cupom.id_NFCe);
    lista << QStringLiteral("SALVAR");
    if (versaoNFe == QLatin1String("3.10")) {
        const Leitura extra(db, QString::fromLatin1(kSqlExtraNFCe), {{QStringLiteral("P_ID_CUPOM"), cupom.id_NFCe}});
        if (!extra.vazia())
            extra.tags(lista, 0);
    }
}

void TF_eDoc::adicionarItensTX2NFCe(QStringList &lista, TRichEdit *, double id_cupom)
{
    const QString rotulo = lblAmbiente->Caption().trimmed();
    const Leitura itens(conexaoCupom(), QString::fromLatin1(kSqlItensNFCe),
                        {{QStringLiteral("MODELO_DOC"), modeloDocumentoCupom(id_cupom)},
                         {QStringLiteral("AMBIENTE"), rotulo.isEmpty() ? QStringLiteral("P") : rotulo.left(1)},
                         {QStringLiteral("EMPRESA"), empresaCupom(id_cupom)},
                         {QStringLiteral("P_ID_CUPOM"), id_cupom}});
    lista.reserve(lista.size() + itens.linhas() * (itens.colunas() + 2));
    for (int i = 0; i < itens.linhas(); ++i) {
        lista << QStringLiteral("INCLUIRITEM");
        itens.tags(lista, i);
        lista << QStringLiteral("SALVARITEM");
    }
}

void TF_eDoc::adicionarPagamentosTX2NFCe(QStringList &lista, double id_cupom)
{
    int linhaIndicador = -1;
    for (int i = 0; i < lista.size(); ++i)
        if (lista.at(i).startsWith(QLatin1String("indIntermed_B25c="), Qt::CaseInsensitive)) {
            linhaIndicador = i;
            break;
        }
    QString flag = linhaIndicador >= 0 && lista.at(linhaIndicador).section(QLatin1Char('='), 1).trimmed() == QLatin1String("1") ? QStringLiteral("1")
                                                                                                                                : QStringLiteral("0");
    const double categoria = categoriaPedidoCupom(id_cupom);
    const QString textoAmbiente = ambienteCupom();
    const QString ambiente = textoAmbiente.left(1);
    const double empresa = empresaCupom(id_cupom);
    const QString modelo = modeloDocumentoCupom(id_cupom);
    const QDateTime vigencia = dataVigenciaNotaTecnicaFD(QStringLiteral("2020.006"), modelo, empresa, 1.00, ambiente);
    static const QDateTime corte(QDate(2021, 1, 1), QTime(0, 0));
    const bool vigente = vigencia > corte && DataHoraServidor() >= vigencia;
    if (!vigente && linhaIndicador > 0) {
        lista.removeAt(linhaIndicador);
        flag = QStringLiteral("0");
    }
    const QString cnpj = cnpjIntermediadorCupom(categoria);
    const Leitura partes(conexaoCupom(), QString::fromLatin1(kSqlParteNFCe),
                         {{QStringLiteral("P_ID_CUPOM"), id_cupom},
                          {QStringLiteral("PVERSAO_XML"), parametroCupom(parametrosCupom(), "VERSAO_XML_NFCE")},
                          {QStringLiteral("ENVIOU_B25C"), flag},
                          {QStringLiteral("CNPJ_INTERMED"), cnpj},
                          {QStringLiteral("EMPRESA"), empresa},
                          {QStringLiteral("MODELO_DOC"), modelo},
                          {QStringLiteral("AMBIENTE"), ambiente}});
    if (!partes.vazia()) {
        const int codigo = partes.inteiro(0, 0);
        if (codigo >= 16 && codigo <= 19 && QDateTime::currentDateTime() < vigencia) {
            exibirLog(QStringLiteral("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia ") +
                          vigencia.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral(" para o ambiente de ") + textoAmbiente + QLatin1Char('.'),
                      clr::clRed);
            throw EAbort();
        }
    }
    const Leitura yb(QString::fromLatin1(kSqlParteYB), {{QStringLiteral("ENVIOU_B25C"), flag},
                                                         {QStringLiteral("CNPJ_INTERMED"), cnpj},
                                                         {QStringLiteral("ID_PERFIL"), perfilIntermediadorCupom(categoria)}});
    for (int i = 0; i < partes.linhas(); ++i) {
        lista << QStringLiteral("INCLUIRPARTE=YA");
        partes.tags(lista, i);
        lista << QStringLiteral("SALVARPARTE=YA");
    }
    if (flag == QLatin1String("1") && !yb.vazia()) {
        lista << QStringLiteral("INCLUIRPARTE=YB");
        yb.tags(lista, 0);
        lista << QStringLiteral("SALVARPARTE=YB");
    }
}

void TF_eDoc::adicionarEmailTX2NFCe(QStringList &lista, TRichEdit *, TTipoEnvioNFCe tipo, double id_cupom)
{
    const Leitura l(conexaoCupom(), QStringLiteral("SELECT /*PRG#4422*/ EMAIL FROM NOVRA_PDV.CUPOM WHERE ID_CUPOM = :ID_CUPOM"),
                    {{QStringLiteral("ID_CUPOM"), id_cupom}});
    const QString email = l.vazia() ? QString() : l.texto(0, 0).trimmed();
    if (email.isEmpty())
        return;
    const bool nfce = tipo == TTipoEnvioNFCe::teNFCE;
    lista << QStringLiteral("EmailDestinatario=") + email
          << (nfce ? QStringLiteral("Assunto= Você recebeu uma NFC-e!") : QStringLiteral("Assunto= Você recebeu uma NF-e!"))
          << (nfce ? QStringLiteral("Texto=Segue em anexo o XML e o PDF da NFC-e") : QStringLiteral("Texto=Segue em anexo o XML e o PDF da NF-e"))
          << QStringLiteral("AnexaPDF=1");
}
