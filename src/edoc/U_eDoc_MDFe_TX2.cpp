// The MDF-e as TX2 text: the header and the groups of one manifest, each written by the field
// writer from its query (the column aliases are the keys), and the technical-note checks that
// switch keys on. The technician's hash follows the NF-e's rule.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_LeituraTX2.h"
#include "edoc/U_eDoc_SQL.h"

#include "module/Rotinas.h"
#include "module/U_NOVRA.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <set>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using edoc_sql::abre;
using edoc_sql::Leitura;

#define FMT2 "'FM99999999999990.00'"

// The first vehicle's fields after the header's (its combination read whether or not 2021.001 is
// in force: the writer leaves it out where it is not).
#define RODOVIARIO \
    "       LPAD(V.RNTRC, 8, '0') RNTRC_rodo_2, V.VEICULO1_CODIGO cInt_rodo_5, V.VEICULO1_PLACA placa_rodo_6,\n" \
    "       V.VEICULO1_TARA tara_rodo_7, V.VEICULO1_CAPACIDADEKG capKG_rodo_8, V.VEICULO1_CAPACIDADEM3 capM3_rodo_9,\n" \
    "       CASE WHEN NVL(V.VEICULO1_OUTRO_PROPRIETARIO, 0) <> 0 AND V.VEICULO1_PROPRIETARIO_TIPO = 'F' THEN V.VEICULO1_PROPRIETARIO_CPF_CNPJ END CPF_rodo_28,\n" \
    "       CASE WHEN NVL(V.VEICULO1_OUTRO_PROPRIETARIO, 0) <> 0 AND V.VEICULO1_PROPRIETARIO_TIPO = 'J' THEN V.VEICULO1_PROPRIETARIO_CPF_CNPJ END CNPJ_rodo_29,\n" \
    "       CASE WHEN NVL(V.VEICULO1_OUTRO_PROPRIETARIO, 0) <> 0 THEN LPAD(V.VEICULO1_PROPRIETARIO_RNTC, 8, '0') END RNTRC_rodo_11,\n" \
    "       CASE WHEN NVL(V.VEICULO1_OUTRO_PROPRIETARIO, 0) <> 0 THEN V.VEICULO1_PROPRIETARIO_NOME END xNome_rodo_30,\n" \
    "       CASE WHEN NVL(V.VEICULO1_OUTRO_PROPRIETARIO, 0) <> 0 THEN V.VEICULO1_PROPRIETARIO_IE END IE_rodo_31,\n" \
    "       CASE WHEN NVL(V.VEICULO1_OUTRO_PROPRIETARIO, 0) <> 0 THEN V.VEICULO1_PROPRIETARIO_UF END UF_rodo_32,\n" \
    "       CASE WHEN NVL(V.VEICULO1_OUTRO_PROPRIETARIO, 0) <> 0 THEN '2' END tpProp_33,\n" \
    "       V.VEICULO1_TIPO_RODADO tpRod_rodo_34, V.VEICULO1_TIPO_CARROCERIA tpCar_rodo_35, V.VEICULO1_UF UF_rodo_36,\n" \
    "       LPAD((SELECT MAX(VP.COMBINACAO_VEICULAR) FROM NOVRA_FIS.MDFE_VALE_PEDAGIO VP WHERE VP.ID_MDFE = V.ID_MDFE), 2, '0') CATEGCOMBVEIC_RODO_213\n"

const char *const kTagsMDFe =
    "SELECT /*PRG#4221*/ V.ID_MDFE LOTE, '3.00' versao_2, 'MDFe' || V.CHAVE_ACESSO id_3, LPAD(V.EMITENTE_UF_CODIGO_IBGE, 2, '0') cUF_5,\n"
    "       V.TIPO_AMBIENTE tpAmb_6, V.TIPO_EMITENTE tpEmit_7,\n"
    "       CASE V.TIPO_TRANSPORTADOR WHEN 'ETC' THEN 1 WHEN 'TAC' THEN 2 WHEN 'CTC' THEN 3 ELSE NULL END tpTransp_20,\n"
    "       LPAD(V.MODELO_CODIGO_DOCUMENTO, 2, '0') mod_8, V.SERIE serie_9, V.NUMERO_MDFE nMDF_10, LPAD(V.ID_MDFE, 8, '0') cMDF_11,\n"
    "       V.CHAVE_ACESSO_DIGITO cDV_12, V.MODALIDADE_TRANSPORTE modal_13,\n"
    "       CASE WHEN V.DATA_EMISSAO IS NULL THEN NULL\n"
    "            ELSE TO_CHAR(V.DATA_EMISSAO, 'YYYY-MM-DD') || 'T' || TO_CHAR(V.DATA_EMISSAO, 'HH24:MI:SS') || SESSIONTIMEZONE END dhEmi_14,\n"
    "       V.FORMA_EMISSAO tpEmis_15, V.PROCESSO_EMISSAO procEmi_16, V.PROCESSO_EMISSAO_VERSAO verProc_17,\n"
    "       V.UF_CARREGAMENTO_INICIAL UFIni_18, V.UF_DESCARREGAMENTO_FINAL UFFim_19,\n"
    "       V.EMITENTE_CNPJ CNPJ_26, V.EMITENTE_INSCRICAO_ESTADUAL IE_27, V.EMITENTE_RAZAO_SOCIAL xNome_28, V.EMITENTE_NOME_FANTASIA xFant_29,\n"
    "       V.EMITENTE_ENDERECO xLgr_31, V.EMITENTE_ENDERECO_NUMERO nro_32, V.EMITENTE_COMPLEMENTO xCpl_33, V.EMITENTE_BAIRRO xBairro_34,\n"
    "       LPAD(V.EMITENTE_MUNICIPIO_CODIGO, 7, '0') cMun_35, V.EMITENTE_MUNICIPIO_NOME xMun_36, NOVRA.SO_NUMERO(V.EMITENTE_CEP) CEP_37,\n"
    "       V.EMITENTE_UF UF_38, V.EMITENTE_FONE fone_39, V.EMITENTE_EMAIL email_40, V.PROCESSO_EMISSAO_VERSAO versaoModal_42,\n"
    // Each quantity is a count the view makes per row: named once, so the server counts it once.
    "       REPLACE(TO_CHAR(NULLIF(V.TOTAL_QUANTIDADE_CTE, 0)), ',', '.') qCTe_69,\n"
    "       REPLACE(TO_CHAR(NULLIF(V.TOTAL_QUANTIDADE_CT, 0)), ',', '.') qCT_70,\n"
    "       REPLACE(TO_CHAR(NULLIF(V.TOTAL_QUANTIDADE_NFE, 0)), ',', '.') qNFe_71,\n"
    "       REPLACE(TO_CHAR(NULLIF(V.TOTAL_QUANTIDADE_NF, 0)), ',', '.') qNF_72,\n"
    "       TRIM(TO_CHAR(V.TOTAL_VALOR_MERCADORIA_TRANSP, " FMT2 ")) vCarga_73, V.TOTAL_UNIDADE_MEDIDA_CARGA cUnid_74,\n"
    "       TRIM(TO_CHAR(V.TOTAL_PESO_BRUTO_CARGA + 0.0001, 'FM99999999999990.0000')) qCarga_75,\n"
    "       V.INFORMACAO_FISCO infAdFisco_79, V.INFORMACAO_COMPLEMENTAR infCpl_80, LPAD(V.TIPO_CARGA, 2, '0') tpCarga_200,\n"
    "       V.PRODUTO_PREDOMINANTE xProd_201, V.CEAN cEAN_202, NOVRA.SO_NUMERO(CF.CODIGO_NCM) NCM_203,\n"
    "       NOVRA.SO_NUMERO(V.CEP_INICIAL) CEP_204, NOVRA.SO_NUMERO(V.CEP_FINAL) CEP_207,\n"
    "       P.CNPJ_RESP_TECNICO CNPJ_179, P.CONTATO_RESP_TECNICO XCONTATO_180, P.EMAIL_RESP_TECNICO EMAIL_181, P.FONE_RESP_TECNICO FONE_182,\n"
    "       P.ID_CSRT_RESP_TECNICO idCSRT_183, NULL hashCSRT_184, NVL(P.ENVIA_HASH_RESP_TECNICO, 0) FIM,\n"
    RODOVIARIO
    "  FROM NOVRA_FIS.V_MDFE V\n"
    "  JOIN NOVRA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = V.CODIGO_EMPRESA\n"
    "  LEFT JOIN NOVRA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = V.ID_CLASSIFICACAO_FISCAL\n"
    " WHERE V.ID_MDFE IN (:LOTE)";

const char *const kMunicipioCarregamento =
    "SELECT /*PRG#4221*/ ID_MDFE LOTE, LPAD(MUNICIPIO_CODIGO, 7, '0') cMunCarrega_21, SUBSTR(MAX(MUNICIPIO_NOME), 1, 60) xMunCarrega_22, 0 FIM\n"
    "  FROM NOVRA_FIS.MDFE_LOCAL_CARREGAMENTO WHERE ID_MDFE IN (:LOTE)\n"
    " GROUP BY ID_MDFE, MUNICIPIO_CODIGO ORDER BY ID_MDFE, MIN(ID_MDFE_LOCAL_CARREGAMENTO)";

const char *const kPercurso =
    "SELECT /*PRG#4221*/ ID_MDFE LOTE, UF UFPer_24, 0 FIM FROM NOVRA_FIS.MDFE_UF_PERCURSO WHERE ID_MDFE IN (:LOTE) ORDER BY ID_MDFE, ID_MDFE_UF_PERCURSO";

// Each manifest's unloading towns: its documents' towns taken once each (from the index of
// manifest and town) before the towns are joined, so a town of many documents is read once.
const char *const kMunicipioDescarga =
    "SELECT /*PRG#4221*/ D.ID_MDFE LOTE, C.CODIGO_MUNICIPIO_IBGE cMunDescarga_46, MAX(C.DESCRICAO) xMunDescarga_47, 0 FIM\n"
    "  FROM (SELECT DISTINCT ID_MDFE, MUNICIPIO_DESCARREGAMENTO_ID FROM NOVRA_FIS.MDFE_DOCUMENTO WHERE ID_MDFE IN (:LOTE)) D\n"
    "  JOIN NOVRA_FIN.CIDADE C ON C.ID_CIDADE = D.MUNICIPIO_DESCARREGAMENTO_ID\n"
    " GROUP BY D.ID_MDFE, C.CODIGO_MUNICIPIO_IBGE ORDER BY D.ID_MDFE, C.CODIGO_MUNICIPIO_IBGE";

// The documents of one model type, all municipalities at once: the last (never written) column
// is the municipality, so each unloading group takes its own rows from one reading.
#define DOCUMENTOS_DO_TIPO(tipo)                                                  \
    "  FROM NOVRA_FIS.MDFE_DOCUMENTO D\n"                                         \
    "  JOIN NOVRA_FIN.CIDADE C ON C.ID_CIDADE = D.MUNICIPIO_DESCARREGAMENTO_ID\n" \
    "%1"                                                                          \
    " WHERE D.ID_MDFE IN (:LOTE) AND D.MODELO_TIPO = " tipo "\n"                 \
    " ORDER BY D.ID_MDFE, D.ID_MDFE_DOCUMENTO"

const char *const kCTe = "SELECT /*PRG#4221*/ D.ID_MDFE LOTE, NVL(CT.CHAVE_ACESSO, D.CHAVE_ACESSO) chCTe_49, C.CODIGO_MUNICIPIO_IBGE FIM\n" DOCUMENTOS_DO_TIPO("1");
const char *const kCT =
    "SELECT /*PRG#4221*/ D.ID_MDFE LOTE, D.NUMERO_DOCUMENTO nCT_52, D.SERIE serie_53, TO_CHAR(D.DATA_EMISSAO, 'YYYY-MM-DD') dEmi_55,\n"
    "       D.VALOR_TOTAL_CARGA vCarga_56, C.CODIGO_MUNICIPIO_IBGE FIM\n" DOCUMENTOS_DO_TIPO("2");
const char *const kNFe =
    "SELECT /*PRG#4221*/ D.ID_MDFE LOTE, NVL(NF.CHAVE_ACESSO, D.CHAVE_ACESSO) chNFe_58,\n"
    "       CASE WHEN NF.FORMA_EMISSAO = 5 THEN NOVRA_NFE.CHAVE_ACESSO_CONTINGENCIA(NF.ID_NOTA_FISCAL) ELSE NULL END SegCodBarra_59, C.CODIGO_MUNICIPIO_IBGE FIM\n" DOCUMENTOS_DO_TIPO("3");
const char *const kNF =
    "SELECT /*PRG#4221*/ D.ID_MDFE LOTE, D.EMITENTE_CNPJ CNPJ_61, C.UF UF_62, D.NUMERO_DOCUMENTO nNF_63, D.SERIE serie_64,\n"
    "       TO_CHAR(D.DATA_EMISSAO, 'YYYY-MM-DD') dEmi_65, D.VALOR_TOTAL_CARGA vNF_66, D.EMITENTE_PIN_SUFRAMA PIN_67, C.CODIGO_MUNICIPIO_IBGE FIM\n" DOCUMENTOS_DO_TIPO("4");

const char *const kLacre =
    "SELECT /*PRG#4221*/ ID_MDFE LOTE, LACRE nLacre_77, 0 FIM FROM NOVRA_FIS.MDFE_LACRE WHERE ID_MDFE IN (:LOTE) ORDER BY ID_MDFE, ID_MDFE_LACRE";

const char *const kCiot =
    "SELECT /*PRG#4221*/ ID_MDFE LOTE, LPAD(REGISTRO_CIOT, 12, '0') CIOT_rodo_3, CNPJ_RESPONSAVEL_CIOT CNPJ_rodo_161, 0 FIM\n"
    "  FROM NOVRA_FIS.MDFE_CIOT WHERE ID_MDFE IN (:LOTE) AND REGISTRO_CIOT IS NOT NULL AND CNPJ_RESPONSAVEL_CIOT IS NOT NULL\n"
    " ORDER BY ID_MDFE, ID_MDFE_CIOT";

const char *const kCondutor =
    "SELECT /*PRG#4221*/ ID_MDFE LOTE, NOME xNome_rodo_13, CPF CPF_rodo_14, 0 FIM FROM NOVRA_FIS.MDFE_MOTORISTA WHERE ID_MDFE IN (:LOTE)\n"
    " ORDER BY ID_MDFE, ID_MDFE_MOTORISTA";

// One trailer of the manifest's vehicle n (2 to 4), when filled.
#define REBOQUE(n)                                                                                                                      \
    "SELECT V.ID_MDFE LOTE, V.VEICULO" n "_CODIGO cInt_rodo_16, V.VEICULO" n "_PLACA placa_rodo_17, V.VEICULO" n "_TARA tara_rodo_18,\n"                \
    "       V.VEICULO" n "_CAPACIDADEKG capKG_rodo_19, V.VEICULO" n "_CAPACIDADEM3 capM3_rodo_20,\n"                                    \
    "       CASE WHEN NVL(V.VEICULO" n "_OUTRO_PROPRIETARIO, 0) <> 0 AND V.VEICULO" n "_PROPRIETARIO_TIPO = 'F'\n"                       \
    "            THEN V.VEICULO" n "_PROPRIETARIO_CPF_CNPJ END CPF_rodo_37,\n"                                                          \
    "       CASE WHEN NVL(V.VEICULO" n "_OUTRO_PROPRIETARIO, 0) <> 0 AND V.VEICULO" n "_PROPRIETARIO_TIPO = 'J'\n"                       \
    "            THEN V.VEICULO" n "_PROPRIETARIO_CPF_CNPJ END CNPJ_rodo_38,\n"                                                         \
    "       CASE WHEN NVL(V.VEICULO" n "_OUTRO_PROPRIETARIO, 0) <> 0 THEN LPAD(V.VEICULO" n "_PROPRIETARIO_RNTC, 8, '0') END RNTRC_rodo_22,\n" \
    "       CASE WHEN NVL(V.VEICULO" n "_OUTRO_PROPRIETARIO, 0) <> 0 THEN V.VEICULO" n "_PROPRIETARIO_NOME END xNome_rodo_39,\n"          \
    "       CASE WHEN NVL(V.VEICULO" n "_OUTRO_PROPRIETARIO, 0) <> 0 THEN V.VEICULO" n "_PROPRIETARIO_IE END IE_rodo_40,\n"               \
    "       CASE WHEN NVL(V.VEICULO" n "_OUTRO_PROPRIETARIO, 0) <> 0 THEN V.VEICULO" n "_PROPRIETARIO_UF END UF_rodo_41,\n"               \
    "       CASE WHEN NVL(V.VEICULO" n "_OUTRO_PROPRIETARIO, 0) <> 0 THEN '2' END tpProp_42,\n"                                          \
    "       V.VEICULO" n "_TIPO_CARROCERIA tpCar_rodo_43, V.VEICULO" n "_UF UF_rodo_44, " n " FIM\n"                                      \
    "  FROM NOVRA_FIS.V_MDFE V WHERE V.ID_MDFE IN (:LOTE) AND V.VEICULO" n "_CODIGO IS NOT NULL\n"

const char *const kReboque = "SELECT * FROM (\n" REBOQUE("2") "UNION ALL\n" REBOQUE("3") "UNION ALL\n" REBOQUE("4") ") ORDER BY LOTE, FIM";

const char *const kValePedagio =
    "SELECT /*PRG#4221*/ ID_MDFE LOTE, VALE_PEDAGIO_FORNECEDOR_CNPJ CNPJForn_rodo_25, VALE_PEDAGIO_RESPONSAVEL_CNPJ CNPJPg_rodo_26,\n"
    "       VALE_PEDAGIO_NUM_COMPROVANTE nCompra_rodo_27, TO_CHAR(VALOR, " FMT2 ") vValePed_rodo_71,\n"
    "       CASE WHEN :NT_2021_001 = 1 THEN TIPO END tpValePed_rodo_212, 0 FIM\n"
    "  FROM NOVRA_FIS.MDFE_VALE_PEDAGIO WHERE ID_MDFE IN (:LOTE) ORDER BY ID_MDFE, ID_MDFE_VALE_PEDAGIO";

const char *const kContratante =
    "SELECT /*PRG#4221*/ K.ID_MDFE LOTE, CPF_CONTRATANTE CPF_rodo_172, CNPJ_CONTRATANTE CNPJ_rodo_173, NOME_CONTRATANTE xNome_210,\n"
    "       ID_ESTRANGEIRO idEstrangeiro_211, CASE WHEN :NT_2022_001 = 1 THEN NUMERO_CONTRATO END NroContrato_219,\n"
    "       CASE WHEN :NT_2022_001 = 1 THEN TO_CHAR(VALOR_GLOBAL_CONTRATO, " FMT2 ") END vContratoGlobal_220, 0 FIM\n"
    "  FROM NOVRA_FIS.MDFE_CONTRATANTE K\n"
    " WHERE K.ID_MDFE IN (:LOTE)\n"
    "   AND NOT EXISTS (SELECT 1 FROM NOVRA_FIS.MDFE_CIOT C WHERE C.ID_MDFE = K.ID_MDFE\n"
    "                      AND C.REGISTRO_CIOT IS NOT NULL AND C.CNPJ_RESPONSAVEL_CIOT IS NOT NULL)\n"
    "   AND NOT EXISTS (SELECT 1 FROM NOVRA_FIS.MDFE_VALE_PEDAGIO VP WHERE VP.ID_MDFE = K.ID_MDFE)\n"
    " ORDER BY K.ID_MDFE, K.ID_MDFE_CONTRATANTE";

const char *const kSeguro =
    "SELECT /*PRG#4221*/ ID_MDFE LOTE, DECODE(RESPONSAVEL_SEGURO, 4, 1, 5, 2, RESPONSAVEL_SEGURO) respSeg_153, CNPJ_RESPONSAVEL CNPJ_154,\n"
    "       NOME_SEGURADORA xSeg_156, CNPJ_SEGURADORA CNPJ_157, NUMERO_APOLICE nApol_158, ID_MDFE_SEGURO\n"
    "  FROM NOVRA_FIS.MDFE_SEGURO WHERE ID_MDFE IN (:LOTE) ORDER BY ID_MDFE, ID_MDFE_SEGURO";

const char *const kAverbacao =
    "SELECT /*PRG#4221*/ NUMERO_AVERBACAO nAver_159, 0 FIM FROM NOVRA_FIS.MDFE_SEGURO_AVERBACAO\n"
    " WHERE ID_MDFE_SEGURO = :ID_MDFE_SEGURO AND TRIM(NUMERO_AVERBACAO) IS NOT NULL ORDER BY ID_MDFE_SEGURO_AVERBACAO";

const char *const kInfPag =
    "SELECT /*PRG#4221*/ P.ID_MDFE LOTE, E.NOME xnome_185,\n"
    "       CASE WHEN E.TIPO_ENTIDADE = 'F' THEN NOVRA.SO_NUMERO(E.CNPJ_CPF) END CPF_186,\n"
    "       CASE WHEN E.TIPO_ENTIDADE = 'J' THEN NOVRA.SO_NUMERO(E.CNPJ_CPF) END CNPJ_187,\n"
    "       CASE WHEN E.TIPO_ENTIDADE = 'E' THEN E.CNPJ_CPF END idEstrangeiro_188,\n"
    "       TO_CHAR(NVL(P.VALOR_CONTRATO, 0), " FMT2 ") vContrato_189,\n"
    "       CASE WHEN :NT_2021_001 = 1 AND NVL(P.TRANSPORTE_ALTO_DESEMPENHO, 0) = 1 THEN P.TRANSPORTE_ALTO_DESEMPENHO END indAltoDesemp_214,\n"
    "       P.TIPO_PAGAMENTO indPag_190,\n"
    "       CASE WHEN :NT_2021_001 = 1 THEN P.CHAVE_PIX END PIX_215,\n"
    "       CASE WHEN :NT_2021_001 = 1 AND P.CHAVE_PIX IS NOT NULL THEN NULL ELSE LPAD(P.CODIGO_BANCO, 3, '0') END codBanco_191,\n"
    "       CASE WHEN :NT_2021_001 = 1 AND P.CHAVE_PIX IS NOT NULL THEN NULL WHEN P.AGENCIA IS NULL THEN NULL\n"
    "            WHEN P.DIGITO_AGENCIA IS NULL THEN P.AGENCIA ELSE P.AGENCIA || P.DIGITO_AGENCIA END codAgencia_192,\n"
    "       CASE WHEN :NT_2021_001 = 1 AND P.CHAVE_PIX IS NOT NULL THEN NULL ELSE P.CNPJ_EPEF END CNPJIPEF_193,\n"
    "       CASE WHEN :NT_2021_002 = 1 AND NVL(P.TIPO_PAGAMENTO, 0) = 1 THEN TO_CHAR(NVL(P.VALOR_ADIANTAMENTO, 0), " FMT2 ") END vAdiant_216,\n"
    "       CASE WHEN :NT_2022_001 = 1 AND NVL(P.PERMITE_ANTECIPAR_ADIANTAMENTO, 0) > 0 THEN P.PERMITE_ANTECIPAR_ADIANTAMENTO END indAntecipaAdiant_217,\n"
    "       CASE WHEN :NT_2022_001 = 1 THEN NVL(P.ANTECIPACAO_PARCELA, 0) END tpAntecip_218,\n"
    "       P.ID_MDFE_PAGAMENTO_FRETE\n"
    "  FROM NOVRA_FIS.MDFE_PAGAMENTO_FRETE P\n"
    "  LEFT JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_RESPONSAVEL_PAGAMENTO\n"
    " WHERE P.ID_MDFE IN (:LOTE) ORDER BY P.ID_MDFE, P.ID_MDFE_PAGAMENTO_FRETE";

const char *const kComp =
    "SELECT /*PRG#4221*/ P.ID_MDFE LOTE, LPAD(C.TIPO_COMPONENTE, 2, '0') tpComp_194, TO_CHAR(C.VALOR_COMPONENTE, " FMT2 ") vComp_195,\n"
    "       SUBSTR(T.DESCRICAO, 1, 60) xComp_196, 0 FIM\n"
    "  FROM NOVRA_FIS.MDFE_COMPONENTES_PAG_FRETE C\n"
    "  JOIN NOVRA_FIS.MDFE_PAGAMENTO_FRETE P ON P.ID_MDFE_PAGAMENTO_FRETE = C.ID_MDFE_PAGAMENTO_FRETE\n"
    "  JOIN NOVRA_FIS.V_TIPO_COMPONENTE_FRETE T ON T.CODIGO = LPAD(C.TIPO_COMPONENTE, 2, '0')\n"
    " WHERE P.ID_MDFE IN (:LOTE) ORDER BY P.ID_MDFE, P.ID_MDFE_PAGAMENTO_FRETE, C.ID_MDFE_COMPONENTES_PAG_FRETE";

const char *const kInfPrazo =
    "SELECT /*PRG#4221*/ P.ID_MDFE LOTE,\n"
    "       LPAD(ROW_NUMBER() OVER (PARTITION BY P.ID_MDFE ORDER BY Z.DATA_VENCIMENTO, Z.ID_MDFE_PAGAMENTO_PRAZO), 3, '0') nParcela_197,\n"
    "       TO_CHAR(Z.DATA_VENCIMENTO, 'YYYY-MM-DD') dVenc_198, TO_CHAR(Z.VALOR_CONTRATO, " FMT2 ") vParcela_199, 0 FIM\n"
    "  FROM NOVRA_FIS.MDFE_PAGAMENTO_PRAZO Z\n"
    "  JOIN NOVRA_FIS.MDFE_PAGAMENTO_FRETE P ON P.ID_MDFE_PAGAMENTO_FRETE = Z.ID_MDFE_PAGAMENTO_FRETE\n"
    " WHERE P.ID_MDFE IN (:LOTE) AND NVL(P.TIPO_PAGAMENTO, 0) = 1\n"
    " ORDER BY P.ID_MDFE, Z.DATA_VENCIMENTO, Z.ID_MDFE_PAGAMENTO_PRAZO";

// Each manifest's company, key and model, whether each of its groups of few rows has rows (1) or
// not (0), and how many trailers it names: a group without rows writes nothing, so its query is not
// run. Each group is asked once whether the batch has a row there (by the batch's keys: the server
// runs it once for the statement), and only then each manifest whether it has one, its first row
// by the manifest's index (a scalar subquery): a group no manifest of the batch uses (most of
// them, as a rule) costs one look instead of one a manifest. An EXISTS a manifest let PostgreSQL
// hash a whole group table for the fifty manifests, seals, drivers and payments of every manifest
// sent before; the batch's own rows sought as a set (IN a subquery by the batch's keys) cost the
// embedded server more than the probes. The documents, many a manifest, are not asked here: the
// header's view counts each kind by the documents' index (its quantities, Null where none), and
// the unloading towns are read for every manifest (counted here, the batch's documents were read
// whole on PostgreSQL's generic plan once the table held other manifests' documents). The server's
// clock (for the technical notes in force) comes with the rows, a round trip less.
#define TEM(tabela)                                                                                                \
    "CASE WHEN EXISTS (SELECT 1 FROM NOVRA_FIS." tabela " X WHERE X.ID_MDFE IN (:LOTE)) THEN\n"                         \
    "  COALESCE((SELECT 1 FROM NOVRA_FIS." tabela " X WHERE X.ID_MDFE = M.ID_MDFE AND ROWNUM = 1), 0) ELSE 0 END"
#define TEM_NO_PAGAMENTO(tabela)                                                                                   \
    "CASE WHEN EXISTS (SELECT 1 FROM NOVRA_FIS." tabela " X JOIN NOVRA_FIS.MDFE_PAGAMENTO_FRETE P\n"                   \
    "    ON P.ID_MDFE_PAGAMENTO_FRETE = X.ID_MDFE_PAGAMENTO_FRETE WHERE P.ID_MDFE IN (:LOTE)) THEN\n"                     \
    "  COALESCE((SELECT 1 FROM NOVRA_FIS." tabela " X JOIN NOVRA_FIS.MDFE_PAGAMENTO_FRETE P\n"                          \
    "    ON P.ID_MDFE_PAGAMENTO_FRETE = X.ID_MDFE_PAGAMENTO_FRETE WHERE P.ID_MDFE = M.ID_MDFE AND ROWNUM = 1), 0) ELSE 0 END"

const char *const kPresencaMDFe =
    "SELECT /*PRG#4221*/ M.ID_MDFE LOTE, M.CODIGO_EMPRESA, M.CHAVE_ACESSO, NVL(M.MODELO_CODIGO_DOCUMENTO, '58') MODELO,\n"
    "       " TEM("MDFE_LOCAL_CARREGAMENTO") " CARREGAMENTOS, " TEM("MDFE_UF_PERCURSO") " PERCURSOS,\n"
    "       " TEM("MDFE_LACRE") " LACRES, " TEM("MDFE_CIOT") " CIOTS, " TEM("MDFE_MOTORISTA") " CONDUTORES,\n"
    "       CASE WHEN M.VEICULO2_CODIGO IS NULL THEN 0 ELSE 1 END + CASE WHEN M.VEICULO3_CODIGO IS NULL THEN 0 ELSE 1 END\n"
    "         + CASE WHEN M.VEICULO4_CODIGO IS NULL THEN 0 ELSE 1 END REBOQUES,\n"
    "       " TEM("MDFE_VALE_PEDAGIO") " VALES, " TEM("MDFE_CONTRATANTE") " CONTRATANTES, " TEM("MDFE_SEGURO") " SEGUROS,\n"
    "       " TEM("MDFE_PAGAMENTO_FRETE") " PAGAMENTOS, " TEM_NO_PAGAMENTO("MDFE_COMPONENTES_PAG_FRETE") " COMPONENTES,\n"
    "       " TEM_NO_PAGAMENTO("MDFE_PAGAMENTO_PRAZO") " PRAZOS, SYSDATE AGORA\n"
    "  FROM NOVRA_FIS.MDFE M\n"
    " WHERE M.ID_MDFE IN (:LOTE)";

using Parametros = QList<QPair<QString, QVariant>>;

}  // namespace

QString edoc_sql::mdfeMunicipiosDescarga() { return QString::fromUtf8(kMunicipioDescarga); }
QString edoc_sql::mdfePresencaLote() { return QString::fromUtf8(kPresencaMDFe); }
QString edoc_sql::mdfeCabecalhoLote() { return QString::fromUtf8(kTagsMDFe); }

// --- Technical notes in force for one MDF-e ---------------------------------------------------

bool TF_eDoc::dadosMDFe(double id_mdfe, double &codigo_empresa, QString &modelo)
{
    auto q = abre(this,
                  QStringLiteral("SELECT /*PRG#4220*/ CODIGO_EMPRESA, NVL(MODELO_CODIGO_DOCUMENTO, '58') MODELO FROM NOVRA_FIS.MDFE WHERE ID_MDFE = :p_id_mdfe"),
                  {{QStringLiteral("p_id_mdfe"), id_mdfe}});
    if (q->IsEmpty())
        return false;
    codigo_empresa = q->Fields(0)->AsFloat();
    modelo = q->Fields(1)->AsString();
    return true;
}

QDateTime TF_eDoc::dataVigenciaNotaTecnicaMDFe(const QString &codigo, double id_mdfe, double versao)
{
    const QDateTime fallback(QDate(2021, 1, 1), QTime(0, 0));
    double empresa = 0;
    QString modelo;
    if (!dadosMDFe(id_mdfe, empresa, modelo))
        return fallback;
    return dataVigenciaNotaTecnica(codigo, modelo, empresa, versao, letraAmbiente());
}

bool TF_eDoc::notaTecnicaVigenteMDFe(const QString &codigo, double id_mdfe, double versao)
{
    return notaTecnicaVigente(dataVigenciaNotaTecnicaMDFe(codigo, id_mdfe, versao));
}

bool TF_eDoc::nt2021001VigenteMDFe(double id_mdfe) { return notaTecnicaVigenteMDFe(QStringLiteral("2021.001"), id_mdfe, 1.01); }

// --- The texts of a batch of MDF-e ------------------------------------------------------------

namespace {

using edoc_sql::LeituraLote;

// The groups after the header and the unloading towns, in the text's order: the statement (none:
// its columns come with the header's), the column that says a manifest has rows there (none:
// always read), the group's lines, and whether the technical notes in force are its parameters.
struct Grupo {
    const char *sql;
    const char *conta;
    QString abre;  // literals: a line written adds no copy of its text
    QString fecha;
    bool notas;
};
const Grupo kAntes[] = {
    {kMunicipioCarregamento, "CARREGAMENTOS", QStringLiteral("incluirinfMunCarrega"), QStringLiteral("salvarinfMunCarrega"), false},
    {kPercurso, "PERCURSOS", QStringLiteral("incluirinfPercurso"), QStringLiteral("salvarinfPercurso"), false},
};
const Grupo kDepois[] = {
    {kLacre, "LACRES", QStringLiteral("incluirlacres"), QStringLiteral("salvarlacres"), false},
    {nullptr, nullptr, QStringLiteral("incluirRodo"), QStringLiteral("salvarRodo"), true},  // the vehicle, read with the header
    {kCiot, "CIOTS", QStringLiteral("INCLUIRINFCIOT"), QStringLiteral("SALVARINFCIOT"), false},
    {kCondutor, "CONDUTORES", QStringLiteral("incluircondutor"), QStringLiteral("salvarcondutor"), false},
    {kReboque, "REBOQUES", QStringLiteral("incluirveicReboque"), QStringLiteral("salvarveicReboque"), false},
    {kValePedagio, "VALES", QStringLiteral("incluirdisp"), QStringLiteral("salvardisp"), true},
    {kContratante, "CONTRATANTES", QStringLiteral("INCLUIRINFCONTRATANTE"), QStringLiteral("SALVARINFCONTRATANTE"), true},
    {kSeguro, "SEGUROS", QStringLiteral("incluirseg"), QStringLiteral("salvarseg"), false},
    {kInfPag, "PAGAMENTOS", QStringLiteral("incluirinfPag"), QStringLiteral("salvarinfPag"), true},
    {kComp, "COMPONENTES", QStringLiteral("incluirComp"), QStringLiteral("salvarComp"), false},
    {kInfPrazo, "PRAZOS", QStringLiteral("incluirinfPrazo"), QStringLiteral("salvarinfPrazo"), false},
};

const Grupo kDescarga = {kMunicipioDescarga, nullptr, QStringLiteral("incluirinfMunDescarga"), QStringLiteral("salvarinfMunDescarga"), false};

// The documents of each kind, read once for the batch's manifests whose header counts some (its
// quantity of that kind); an unloading town takes its rows.
const char *const kQuantidades[] = {"QCTE_69", "QCT_70", "QNFE_71", "QNF_72"};
const QString kLinhasDocumento[][2] = {{QStringLiteral("incluirinfCTe"), QStringLiteral("salvarinfCTe")},
                                       {QStringLiteral("incluirinfCT"), QStringLiteral("salvarinfCT")},
                                       {QStringLiteral("incluirinfNFe"), QStringLiteral("salvarinfNFe")},
                                       {QStringLiteral("incluirinfNF"), QStringLiteral("salvarinfNF")}};

const QString &textoDocumentos(int tipo)
{
    static const QString textos[] = {
        QString::fromUtf8(kCTe).arg(QStringLiteral("  LEFT JOIN NOVRA_FIS.CTE CT ON CT.ID_CTE = D.ID_CTE\n")),
        QString::fromUtf8(kCT).arg(QString()),
        QString::fromUtf8(kNFe).arg(QStringLiteral("  LEFT JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL\n")),
        QString::fromUtf8(kNF).arg(QString()),
    };
    return textos[tipo];
}

// The three notes in force as one number (2021.001 4, 2021.002 2, 2022.001 1), and as the
// parameters of a reading.
Parametros notasDoCodigo(int codigo)
{
    return {{QStringLiteral("NT_2021_001"), (codigo >> 2) & 1}, {QStringLiteral("NT_2021_002"), (codigo >> 1) & 1}, {QStringLiteral("NT_2022_001"), codigo & 1}};
}
bool emVigor2021001(int codigo) { return codigo >= 4; }

// A part's reads after the header and the flags, each a slot: the groups before the towns, the
// towns, each kind of document, the groups after (the vehicle's none: it comes with the header).
constexpr size_t kDescargas = std::size(kAntes), kDocumentos = kDescargas + 1, kDepoisDe = kDocumentos + 4;
constexpr size_t kLeituras = kDepoisDe + std::size(kDepois);
const Grupo *grupoDaLeitura(size_t slot)
{
    if (slot < kDescargas)
        return &kAntes[slot];
    if (slot == kDescargas)
        return &kDescarga;
    return slot >= kDepoisDe ? &kDepois[slot - kDepoisDe] : nullptr;
}
const QString &textoDaLeitura(size_t slot)
{
    static const std::vector<QString> textos = [] {
        std::vector<QString> t(kLeituras);
        for (size_t s = 0; s < kLeituras; ++s)
            if (s >= kDocumentos && s < kDocumentos + 4)
                t[s] = textoDocumentos(int(s - kDocumentos));
            else if (grupoDaLeitura(s)->sql)
                t[s] = QString::fromUtf8(grupoDaLeitura(s)->sql);
        return t;
    }();
    return textos[slot];
}
bool comNotas(size_t slot) { return grupoDaLeitura(slot) && grupoDaLeitura(slot)->notas; }

// The reads the thread's previous part needed (slot and notes), foreseen for its next.
std::set<std::pair<size_t, int>> &leiturasPrevistas()
{
    thread_local std::set<std::pair<size_t, int>> previstas;
    return previstas;
}

}  // namespace

void TF_eDoc::grupoTX2MDFe(QStringList &lista, const edoc_sql::LeituraLote &lote, int id_mdfe, const QString &abre_, const QString &fecha,
                           const std::function<void(const Leitura &, int)> &dentro)
{
    const Leitura &q = lote.leitura();
    for (int i : lote.linhas(id_mdfe)) {
        lista << abre_;
        q.tags(lista, i, 1, q.colunas() - 1);
        if (dentro)
            dentro(q, i);
        lista << fecha;
    }
}

void TF_eDoc::gerarTX2MDFe(TMDFe &rMDFe, double lote) { gerarTX2MDFes({&rMDFe}, lote); }

void TF_eDoc::gerarTX2MDFes(const std::vector<TMDFe *> &mdfes, double lote, const std::function<void(TMDFe &)> &pronto,
                            const std::function<void(TMDFe &)> &inicia)
{
    edoc_sql::emPartes(mdfes, [this](const std::vector<TMDFe *> &feitos) { gravarTX2MDFes(feitos); }, pronto,
                       [&](size_t inicio, size_t fim, const std::function<void(TMDFe &)> &feito) {
        std::vector<int> ids;
        for (size_t i = inicio; i < fim; ++i)
            ids.push_back(mdfes[i]->id_mdfe);

        // Each table read once for the part: its manifests' rows are then taken by key. The header
        // and the flags first, together (the header first: its many rows are taken in while the
        // server runs the flags): the other reads, their notes and the documents to read come from
        // them. With those go the reads the thread's previous part needed, as a guess for the
        // whole part (a group or kind read for every manifest gives each only its own rows, and
        // a group read under other notes than a manifest's is not the one that manifest takes):
        // what the guess did not foresee is read after, for the manifests that need it.
        std::set<std::pair<size_t, int>> &previstas = leiturasPrevistas();
        std::vector<LeituraLote::Pedido> pedidos{{QString::fromUtf8(kTagsMDFe), ids, {}}, {QString::fromUtf8(kPresencaMDFe), ids, {}}};
        std::map<std::pair<size_t, int>, size_t> lugar;  // each read's place by its slot and notes
        size_t base = 0;
        auto pede = [&](size_t slot, int codigo, std::vector<int> chaves) {
            lugar[{slot, codigo}] = base + pedidos.size();
            pedidos.push_back({textoDaLeitura(slot), std::move(chaves), comNotas(slot) ? notasDoCodigo(codigo) : Parametros()});
        };
        for (const auto &[slot, codigo] : previstas)
            pede(slot, codigo, ids);
        const std::vector<LeituraLote> primeiras = LeituraLote::juntas(pedidos);
        const LeituraLote &cabecalho = primeiras[0], &presenca = primeiras[1];
        const Leitura &p = presenca.leitura();
        auto linhaDe = [&presenca](int id) { return presenca.linhas(id).empty() ? -1 : presenca.linhas(id).front(); };
        auto tem = [&](int id, const char *grupo) { return linhaDe(id) >= 0 && p.inteiro(linhaDe(id), p.lugar(grupo)) > 0; };
        auto empresaDe = [&](int id) { return linhaDe(id) < 0 ? 0 : p.inteiro(linhaDe(id), 1); };
        auto modeloDe = [&](int id) { return linhaDe(id) < 0 ? QStringLiteral("58") : p.texto(linhaDe(id), 3); };

        // The three notes for each company and model (the rule of notaTecnicaVigenteMDFe), against
        // the server's clock as the presence statement read it.
        static const QDateTime corte(QDate(2021, 1, 1), QTime(0, 0));
        const QString ambiente = letraAmbiente();
        QDateTime agora;
        QHash<QString, int> notasDe;
        std::unordered_map<int, int> codigoDe;
        for (int id : ids) {
            const QString chave = QString::number(empresaDe(id)) + QLatin1Char('|') + modeloDe(id);
            if (!notasDe.contains(chave)) {
                auto vigente = [&](const char *codigo, double versao) {
                    const QDateTime d = dataVigenciaNotaTecnica(QString::fromLatin1(codigo), modeloDe(id), empresaDe(id), versao, ambiente);
                    if (!(d > corte))
                        return 0;
                    if (!agora.isValid())
                        agora = p.linhas() > 0 ? p.dataHora(0, p.lugar("AGORA")) : DataHoraServidor();
                    return d <= agora ? 1 : 0;
                };
                notasDe.insert(chave, vigente("2021.001", 1.01) * 4 + vigente("2021.002", 1.02) * 2 + vigente("2022.001", 1.00));
            }
            codigoDe[id] = notasDe.value(chave);
        }
        const Leitura &c = cabecalho.leitura();
        const int fimCabecalho = c.lugar("FIM"), combinacao = c.lugar("CATEGCOMBVEIC_RODO_213");
        // Whether manifest `id` needs the read of `slot`: a group where it has rows, a kind of
        // document where its header counts some (its quantity of that kind), the towns always.
        auto precisa = [&](size_t slot, int id) {
            if (slot >= kDocumentos && slot < kDocumentos + 4)
                return !cabecalho.linhas(id).empty() && !c.nulo(cabecalho.linhas(id).front(), c.lugar(kQuantidades[slot - kDocumentos]));
            const char *conta = grupoDaLeitura(slot) ? grupoDaLeitura(slot)->conta : nullptr;
            return !conta || tem(id, conta);
        };
        // A read for the manifests that need it, once per set of notes in force where those are
        // its parameters.
        std::set<std::pair<size_t, int>> precisas;
        base = primeiras.size();
        pedidos.clear();
        for (size_t slot = 0; slot < kLeituras; ++slot) {
            if (textoDaLeitura(slot).isNull())
                continue;
            std::map<int, std::vector<int>> porNotas;
            for (int id : ids)
                if (precisa(slot, id))
                    porNotas[comNotas(slot) ? codigoDe[id] : 0].push_back(id);
            for (auto &[codigo, comLinhas] : porNotas) {
                precisas.insert({slot, codigo});
                if (!lugar.count({slot, codigo}))
                    pede(slot, codigo, std::move(comLinhas));
            }
        }
        const std::vector<LeituraLote> depois = pedidos.empty() ? std::vector<LeituraLote>() : LeituraLote::juntas(pedidos);
        previstas = std::move(precisas);
        auto leituraDe = [&](size_t slot, int codigo) -> const LeituraLote * {
            const auto l = lugar.find({slot, codigo});
            if (l == lugar.end())
                return nullptr;
            return l->second < base ? &primeiras[l->second] : &depois[l->second - base];
        };

        // Each document's town read once: every town of its manifest looks for its own.
        std::vector<std::vector<QString>> municipioDe(4);
        for (size_t t = 0; t < 4; ++t)
            if (const LeituraLote *d = leituraDe(kDocumentos + t, 0)) {
                const Leitura &q = d->leitura();
                for (int i = 0; i < q.linhas(); ++i)
                    municipioDe[t].push_back(q.texto(i, q.colunas() - 1));
            }

        for (size_t n = inicio; n < fim; ++n) {
            TMDFe &rMDFe = *mdfes[n];
            if (inicia)
                inicia(rMDFe);
            rMDFe.MDFe = QStringList();
            QStringList &l = rMDFe.MDFe;
            const int id = rMDFe.id_mdfe;
            const int empresa = empresaDe(id);
            const QString chaveMDFe = linhaDe(id) < 0 ? QString() : p.texto(linhaDe(id), 2).trimmed();
            if (!Q_Parametros->Active() || Q_Parametros->IsEmpty() || Q_Parametros->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger() != empresa)
                reabreParametros(empresa);
            // Over the code and this manifest's own key; without a code neither field goes (a red line says so).
            const QString hash = chaveMDFe.size() == 44 ? hashCSRTNota(empresa, chaveMDFe) : QString();

            {
                const Leitura &q = c;
                const int r = cabecalho.linhas(id).empty() ? -1 : cabecalho.linhas(id).front();
                const QString id3 = r < 0 ? QString() : q.texto(r, QStringLiteral("ID_3"));
                rMDFe.chave_acesso = id3.mid(4, 44);
                if (rMDFe.chave_acesso.trimmed().isEmpty())
                    throw Exception(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
                l << QStringLiteral("incluirenviMDFe") << QStringLiteral("idLote=") + QString::number(qint64(lote)) << QStringLiteral("versao=3.00");
                edoc_sql::tagsLoteCSRT(l, q, r, hash, fimCabecalho);
                l << QStringLiteral("salvarenviMDFe");
            }
            auto escreve = [&](size_t slot, const Grupo &g, const std::function<void(const Leitura &, int)> &dentro = {}) {
                if (const LeituraLote *lida = leituraDe(slot, g.notas ? codigoDe[id] : 0))
                    grupoTX2MDFe(l, *lida, id, g.abre, g.fecha, dentro);
            };
            for (size_t g = 0; g < std::size(kAntes); ++g)
                escreve(g, kAntes[g]);
            {
                // A town's group takes its documents, CT-e, CT, NF-e, NF; the last column is the town.
                escreve(kDescargas, kDescarga, [&](const Leitura &m, int linha) {
                    const QString municipio = m.texto(linha, 1);
                    for (int t = 0; t < 4; ++t) {
                        const LeituraLote *lida = leituraDe(kDocumentos + size_t(t), 0);
                        if (!lida)
                            continue;
                        const LeituraLote &d = *lida;
                        const Leitura &q = d.leitura();
                        const int deMunicipio = q.colunas() - 1;
                        for (int i : d.linhas(id)) {
                            if (municipioDe[size_t(t)][size_t(i)] != municipio)
                                continue;
                            l << kLinhasDocumento[t][0];
                            q.tags(l, i, 1, deMunicipio);
                            l << kLinhasDocumento[t][1];
                        }
                    }
                });
            }
            for (size_t g = 0; g < std::size(kDepois); ++g) {
                if (!kDepois[g].sql) {
                    // The first vehicle, from the header's row (a manifest without one stopped above);
                    // its combination only under 2021.001.
                    const int r = cabecalho.linhas(id).front();
                    l << kDepois[g].abre;
                    c.tags(l, r, fimCabecalho + 1, combinacao);
                    if (emVigor2021001(codigoDe[id]))
                        c.tags(l, r, combinacao, combinacao + 1);
                    l << kDepois[g].fecha;
                    continue;
                }
                if (kDepois[g].sql != kSeguro) {
                    escreve(kDepoisDe + g, kDepois[g]);
                    continue;
                }
                // Each insurance's endorsements, read by the insurance (a manifest seldom has one).
                escreve(kDepoisDe + g, kDepois[g], [&](const Leitura &s, int linha) {
                    const Leitura a(QString::fromUtf8(kAverbacao), {{QStringLiteral("ID_MDFE_SEGURO"), s.valor(linha, s.coluna(QStringLiteral("ID_MDFE_SEGURO")))}});
                    for (int i = 0; i < a.linhas(); ++i) {
                        l << QStringLiteral("INCLUIRNAVER");
                        a.tags(l, i);
                        l << QStringLiteral("SALVARNAVER");
                    }
                });
            }
            feito(rMDFe);
        }
    });
}

void TF_eDoc::gravarTX2MDFes(const std::vector<TMDFe *> &mdfes)
{
    std::vector<db::ParamList> listas;
    for (const TMDFe *m : mdfes)
        listas.push_back({db::Param{QStringLiteral("TX2"), edoc_sql::textoTX2(m->MDFe)}, db::Param{QStringLiteral("ID_MDFE"), m->id_mdfe}});
    edoc_sql::gravaLote(QStringLiteral("UPDATE /*PRG#4221*/ NOVRA_FIS.MDFE SET ARQUIVO_TX2 = :TX2 WHERE ID_MDFE = :ID_MDFE"), listas);
}
