// Fuel orders of the ticked trip CT-e: one order of the trip's fuel rows per band, two to a page
// with a dividing line between them; and the commitment term of the ticked load lists, printed
// from the company's document model by the document form without showing it.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_ImpressaoUtil.h"
#include "edoc/U_eDoc_SQL.h"
#include "edoc/U_ImprimeDocumento.h"

#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

using namespace edoc_impressao;

namespace {

// Orders neither cancelled nor invoiced, of trips carrying the CT-e under key 5, leaving out CT-e
// of a manual category.
const char *const kAbastecimento =
    "SELECT /*PRG#4204*/ DISTINCT A.ID_CTE_VIAGEM_ABASTECIMENTO, A.CODIGO_ORDEM_ABASTECIMENTO,\n"
    "       EM.NOME NOME_EMITENTE, EM.CNPJ_CPF CNPJ_EMITENTE, EM.INSCRICAO_ESTADUAL INSCRICAO_EMITENTE, EM.ENDERECO ENDERECO_EMITENTE,\n"
    "       EM.NUMERO NUMERO_EMITENTE, EM.BAIRRO BAIRRO_EMITENTE, EM.CIDADE CIDADE_EMITENTE, EM.UF UF_EMITENTE, EM.TELEFONE FONE_EMITENTE,\n"
    "       EM.TIPO_ENTIDADE TIPO_EMITENTE, FO.RAZAO_SOCIAL NOME_FORNECEDOR, FO.CIDADE CIDADE_FORNECEDOR, FO.UF UF_FORNECEDOR,\n"
    "       EQ.NUMERO_PLACA PLACA, MO.NOME NOME_MOTORISTA, NOVRA.FORMATA_CPF(EMO.CNPJ_CPF) CPF_MOTORISTA,\n"
    "       CASE WHEN NVL(A.COMPLETAR_TANQUE, 0) = 1 THEN 'COMPLETAR O TANQUE' ELSE TO_CHAR(A.QUANTIDADE) || ' LITROS' END QUANTIDADE,\n"
    "       MA.DESCRICAO DESCRICAO_COMBUSTIVEL, GE.NOME NOME_GERENTE, A.OBSERVACAO,\n"
    "       'CNPJ: ' || NVL(NOVRA.FORMATA_CNPJ(EM.CNPJ_CPF), '') || ' Insc. Estadual: ' ||\n"
    "         NVL(NOVRA.FORMATA_RG_INSCRICAO(EM.INSCRICAO_ESTADUAL, CASE WHEN LENGTH(NOVRA.SO_NUMERO(EM.CNPJ_CPF)) = 11 THEN 'F' ELSE 'J' END,\n"
    "                                        EM.UF), '') P_CNPJ_INSCRICAO_EMITENTE,\n"
    "       NVL(EM.ENDERECO, '') || CASE WHEN EM.NUMERO IS NOT NULL THEN ', ' || EM.NUMERO ELSE '' END || ', ' || NVL(EM.BAIRRO, '') || ', ' ||\n"
    "         NVL(EM.CIDADE, '') || ' - ' || NVL(EM.UF, '') || '.' P_ENDERECO_EMITENTE,\n"
    "       'Fone: ' || NVL(EM.TELEFONE, '') P_FONE_EMITENTE, NVL(FO.CIDADE, '') || ' - ' || NVL(FO.UF, '') CIDADE_UF_FORNECEDOR,\n"
    "       'CPF: ' || NVL(NOVRA.FORMATA_CPF(EMO.CNPJ_CPF), '') DESC_CPF_MOTORISTA, 'Motorista: ' || NVL(MO.NOME, '') DESC_NOME_MOTORISTA,\n"
    "       SYSDATE DATA\n"
    "  FROM NOVRA_FIS.CTE_VIAGEM_ABASTECIMENTO A\n"
    "  JOIN NOVRA_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM\n"
    "  JOIN NOVRA_FIS.VIAGEM_PEDIDO P ON P.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM\n"
    "  JOIN NOVRA_FIS.CTE_VIAGEM_PEDIDO VP ON VP.ID_VIAGEM_PEDIDO = P.ID_VIAGEM_PEDIDO\n"
    "  JOIN NOVRA_FIS.CTE C ON C.ID_CTE = VP.ID_CTE\n"
    "  LEFT JOIN NOVRA_FIS.CATEGORIA_CTE CC ON CC.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE\n"
    "  LEFT JOIN NOVRA_VEN.ENTIDADE EM ON EM.ID_ENTIDADE = C.EMITENTE_ID_ENTIDADE\n"
    "  LEFT JOIN NOVRA_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = A.CODIGO_FORNECEDOR\n"
    "  LEFT JOIN NOVRA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = V.CODIGO_VEICULO\n"
    "  LEFT JOIN NOVRA_MAT.MATERIAL MA ON MA.ID_MATERIAL = EQ.ID_MATERIAL_COMBUSTIVEL\n"
    "  LEFT JOIN NOVRA_FIS.CTE_VIAGEM_MOTORISTA VM ON VM.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM\n"
    "   AND VM.ID_CTE_VIAGEM_MOTORISTA = (SELECT MIN(M2.ID_CTE_VIAGEM_MOTORISTA) FROM NOVRA_FIS.CTE_VIAGEM_MOTORISTA M2\n"
    "                                      WHERE M2.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM)\n"
    "  LEFT JOIN NOVRA_RH.FUNCIONARIO MO ON MO.ID_FUNCIONARIO = VM.ID_FUNCIONARIO\n"
    "  LEFT JOIN NOVRA_VEN.ENTIDADE EMO ON EMO.ID_ENTIDADE = MO.ID_ENTIDADE\n"
    "  LEFT JOIN NOVRA_VEN.ENTIDADE GE ON GE.ID_ENTIDADE = A.ID_ENTIDADE_GERENTE\n"
    " WHERE VP.ID_CTE IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 5)\n"
    "   AND NVL(CC.DOCUMENTO_MANUAL, 0) = 0\n"
    "   AND NVL(A.CANCELADO, 0) = 0 AND A.USUARIO_CANCELAMENTO IS NULL AND A.SEQUENCIAL_NOTA_ENTRADA IS NULL\n"
    " ORDER BY A.CODIGO_ORDEM_ABASTECIMENTO";

}  // namespace

// Builds the query and the report and leaves both closed; previewAbastecimentoViagem opens the
// query and prints. The query has to exist before the report and the band's fields, because both
// are bound to it here.
void TF_eDoc::criaAbastecimento()
{
    // The joins reach an order once per ticked CT-e of its trip, and DISTINCT folds the copies:
    // three CT-e of one issuer give one row. CT-e of two issuers give two rows, since the issuer's
    // columns are part of the select list. The trip's driver is the one with the lowest
    // ID_CTE_VIAGEM_MOTORISTA, so a second driver does not double the order.
    Q_CTE_Viagem_Abastecimento = consulta(this, "Q_CTE_Viagem_Abastecimento", QString::fromUtf8(kAbastecimento));
    ppRViagemAbastecimento = new TCustomReport(this);
    ppRViagemAbastecimento->setObjectName(QStringLiteral("ppRViagemAbastecimento"));
    ppRViagemAbastecimento->DataSet = Q_CTE_Viagem_Abastecimento;
    ppRViagemAbastecimento->ReportTitle = QStringLiteral("Ordem de Abastecimento");
    TReportBand *d = ppRViagemAbastecimento->Band(TBandType::rbDetail);
    // Half of the page: two orders share a sheet.
    d->Height = 135;
    ppImage1 = logo(d);
    ppImage1->Top = 2;
    TDataSet *q = Q_CTE_Viagem_Abastecimento;
    // Every field is bound by the column alias of kAbastecimento, so an alias renamed there has to
    // be renamed here too. The P_ columns arrive already put together by the statement, with
    // separators and captions.
    texto(d, q, QStringLiteral("NOME_EMITENTE"), 35, 2, 120)->Font.setBold(true);
    texto(d, q, QStringLiteral("P_ENDERECO_EMITENTE"), 35, 8, 150);
    texto(d, q, QStringLiteral("P_CNPJ_INSCRICAO_EMITENTE"), 35, 13, 150);
    texto(d, q, QStringLiteral("P_FONE_EMITENTE"), 35, 18, 80);
    rotulo(d, 50, 27, 90, QStringLiteral("ORDEM DE ABASTECIMENTO"), true)->Font.setPointSize(14);
    rotulo(d, 150, 27, 10, QStringLiteral("Nº"), true);
    texto(d, q, QStringLiteral("CODIGO_ORDEM_ABASTECIMENTO"), 160, 27, 30)->Font.setBold(true);
    // Caption, column and top of each printed line. The lines stand 7 apart, from 40 to 96, so
    // another one would go at 103 and still clear the signature lines at 115.
    const struct {
        const char *rotulo, *campo;
        double topo;
    } linhas[] = {{"DATA:", "DATA", 40},           {"POSTO:", "NOME_FORNECEDOR", 47},          {"LOCAL:", "CIDADE_UF_FORNECEDOR", 54},
                  {"PLACAS:", "PLACA", 61},        {"MOTORISTA:", "NOME_MOTORISTA", 68},       {"CPF:", "CPF_MOTORISTA", 75},
                  {"QUANTIDADE:", "QUANTIDADE", 82}, {"COMBUSTÍVEL:", "DESCRICAO_COMBUSTIVEL", 89}, {"Observação:", "OBSERVACAO", 96}};
    for (const auto &l : linhas) {
        // The captions carry accents and are read as UTF-8; the column names are plain ASCII.
        rotulo(d, 0, l.topo, 32, QString::fromUtf8(l.rotulo), true);
        auto *t = texto(d, q, QString::fromLatin1(l.campo), 34, l.topo, 150);
        // DATA is SYSDATE and carries the time of day, which this format leaves out. The other
        // columns of the table are printed without a format of their own.
        if (QLatin1String(l.campo) == QLatin1String("DATA"))
            t->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    }
    // Two signature places, each 80 wide, starting at 5 and 105, with the names printed one unit
    // below the lines. The driver signs on the left, the issuer with the manager on the right. The
    // driver's captions come from the statement, so "Motorista: " and "CPF: " are printed even
    // when the trip has no driver.
    auto *assinatura1 = new TReportLine(d);
    assinatura1->Left = 5;
    assinatura1->Top = 115;
    assinatura1->Width = 80;
    auto *assinatura2 = new TReportLine(d);
    assinatura2->Left = 105;
    assinatura2->Top = 115;
    assinatura2->Width = 80;
    texto(d, q, QStringLiteral("DESC_NOME_MOTORISTA"), 5, 116, 80);
    texto(d, q, QStringLiteral("DESC_CPF_MOTORISTA"), 5, 121, 80);
    texto(d, q, QStringLiteral("NOME_EMITENTE"), 105, 116, 80);
    texto(d, q, QStringLiteral("NOME_GERENTE"), 105, 121, 80);
    // Kept in a member, unlike the signature lines, because ppDetailBand12BeforePrint shows or
    // hides it for each order. Its top of 132 has to stay within the band's height of 135.
    ppLinhaDivisoria = new TReportLine(d);
    ppLinhaDivisoria->setObjectName(QStringLiteral("ppLinhaDivisoria"));
    ppLinhaDivisoria->Top = 132;
    ppLinhaDivisoria->Width = 190;
    // Both handlers capture the form, so it has to outlive the report.
    d->BeforePrint = [this](TReportBand *, bool &) { ppDetailBand12BeforePrint(); };
    ppRViagemAbastecimento->BeforePrint = [this](TCustomReport *) { carregaLogo(ppImage1); };
}

// The line separates the first and the second order of each pair.
void TF_eDoc::ppDetailBand12BeforePrint() { ppLinhaDivisoria->Visible = ppRViagemAbastecimento->DetailNo() % 2 == 1; }

// Hands the ticked CT-e to the query through key 5 and then either prints straight to the printer
// or opens the preview. The query has no parameter for the selection: what lies under key 5 when
// it opens decides the orders.
void TF_eDoc::previewAbastecimentoViagem(bool p_imprimir)
{
    // Ids left by an earlier run would add their orders to this one.
    LimpaClausulaIn(5);
    // When no id gets in, the IN over key 5 matches nothing and the run ends at the message below.
    try {
        TQuery *selecao = selecionarCTe();
        for (selecao->First(); !selecao->Eof(); selecao->Next())
            InsereClausulaIn(5, selecao->FieldByName(QStringLiteral("ID_CTE"))->AsFloat());
    } catch (const std::exception &) {
        // An empty selection prints nothing.
    }
    // An already open query would still hold the orders of the previous selection, so it is closed
    // to be read again.
    Q_CTE_Viagem_Abastecimento->Close();
    Q_CTE_Viagem_Abastecimento->Open();
    if (Q_CTE_Viagem_Abastecimento->IsEmpty()) {
        MessageBox(QStringLiteral("Não foi Encontrado Dados para a Impressão!"), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    if (p_imprimir) {
        ppRViagemAbastecimento->DeviceType = QStringLiteral("Printer");
        ppRViagemAbastecimento->ShowPrintDialog = false;
        ppRViagemAbastecimento->Print();
        return;
    }
    // Gives the buttons back when the preview returns and also when it throws. It is declared
    // before they are switched off, so no exit lies between the two steps.
    struct Reabilita {
        TF_eDoc *f;
        ~Reabilita() { f->habilitarBotoes(true, true); }
    } reabilita{this};
    habilitarBotoes(false, false);
    preview(this, ppRViagemAbastecimento);
}

// Finds the document model first, then the load lists, so a company without a model is told before
// the selection is touched.
void TF_eDoc::btnTermoCompromissoClick(QObject *)
{
    // The company code is bound only when the query has to be opened; an active query is used as
    // it stands. A tab that is closed or has no rows binds a null company.
    if (!Q_ParametrosVendas->Active()) {
        TQuery *aba = queryAbaAtiva();
        Q_ParametrosVendas->ParamByName(QStringLiteral("codigo_empresa"))
            ->SetValue(aba && aba->Active() && !aba->IsEmpty() ? aba->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value() : QVariant());
        Q_ParametrosVendas->Open();
    }
    // No parameter row and an empty column both end as a null value and get the same message.
    const QVariant modelo =
        Q_ParametrosVendas->IsEmpty() ? QVariant() : Q_ParametrosVendas->FieldByName(QStringLiteral("ID_DOCUMENTO_TERMO_COMPROMISSO"))->Value();
    if (modelo.isNull()) {
        MessageBox(QStringLiteral("É necessário parametrizar o documento referente ao Termo de Compromisso nos Parâmetros Comerciais aba Faturamento. "
                                  "Verifique!"),
                   Caption(), MB_OK | MB_ICONWARNING);
        // The user has already been told, so the handler ends with the silent abort.
        throw EAbort();
    }
    // selecionarRomaneio has to leave the note ids under key 1, where the next statement looks for
    // them; clearing first keeps older ids out.
    LimpaClausulaIn(1);
    selecionarRomaneio();
    auto romaneios = edoc_sql::abre(this,
                                    QStringLiteral("SELECT /*PRG#4235*/ DISTINCT NS.SEQUENCIAL_ROMANEIO FROM NOVRA_MAT.NOTA_SAIDA NS\n"
                                                   " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1)\n"
                                                   "   AND NS.SEQUENCIAL_ROMANEIO IS NOT NULL\n"
                                                   " ORDER BY NS.SEQUENCIAL_ROMANEIO"),
                                    {});
    // Notes of lists 10, 10 and 12 give the two lines "10" and "12", since the statement is
    // distinct and sorted. Notes without a load list are left out.
    QStringList linhas;
    for (romaneios->First(); !romaneios->Eof(); romaneios->Next())
        linhas << romaneios->Fields(0)->AsString();
    const QString texto = linhas.join(QStringLiteral("\r\n"));
    // With no load list among the notes the click ends without a message.
    if (texto.isEmpty())
        return;
    std::unique_ptr<TF_ImprimeDocumento> documento(CreateForm<TF_ImprimeDocumento>(this));
    TParams parametros;
    TParam *p = parametros.CreateParam(QStringLiteral("SEQUENCIAL_ROMANEIO"));
    // A string, because one parameter carries all the list numbers, one per line.
    p->DataType = TFieldType::String;
    p->SetAsString(texto);
    documento->ImprimeDocumentoSemTela(modelo.toDouble(), parametros, documento->B_Visualiza);
}
