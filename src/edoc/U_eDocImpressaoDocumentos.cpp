/*
 * Offers the documents that go with the CT-e listed in CLAUSULA_IN under key 16, and previews or
 * prints the kinds the user leaves ticked. One query returns a row per document with its kind in
 * TIPO; FormShow turns the kinds found into enabled boxes, and B_VisualizaClick walks the same
 * open rows. Contracts and declarations are produced from document models through Modelo, while
 * freight letters and trip fuelling are handed to the workspace. Key 16 must be filled before the
 * form is shown.
 */
#include "edoc/U_eDocImpressaoDocumentos.h"

#include "db/Query.h"
#include "edoc/U_eDoc.h"
#include "module/U_NOVRA.h"
#include "print/PageDocument.h"
#include "vcl/Dialogs.h"

#include <QVBoxLayout>

TF_eDocImpressaoDocumentos *F_eDocImpressaoDocumentos = nullptr;

namespace {

// Expects the CT-e table under the alias C, as each branch of the query names it.
const QString kCTe = QStringLiteral("C.ID_CTE IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 16)");
// Refers to the alias M, so it fits only the branches that join MODELO_DOCUMENTO: the contract and
// the declaration.
const QString kAcesso = CondicaoAcessoModelo(QStringLiteral("M.ID_GRUPO_DOCUMENTO_PASTA"));
// The subcontracted carrier is not one of the group's companies.
QString naoFrotaPropria(const QString &entidade)
{
    // The argument is a column of the surrounding query, put in as text. If that column is null
    // the subquery finds no row, NOT EXISTS holds and the document is kept.
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM NOVRA_VEN.TRANSPORTADORA T JOIN NOVRA_VEN.ENTIDADE ET ON ET.ID_ENTIDADE = T.ID_ENTIDADE\n"
                          "                    JOIN NOVRA_FIS.EMPRESA EG ON NOVRA.SO_NUMERO(EG.CGC) = NOVRA.SO_NUMERO(ET.CNPJ_CPF)\n"
                          "                   WHERE T.ID_ENTIDADE = %1)")
        .arg(entidade);
}

// Four branches joined by UNION ALL, which match by position, so a new column must go into each of
// them at the same place. CO is the contract, DE the declaration for the party that TOMADOR_PAPEL
// selects (1 takes EXPEDIDOR_ID_ENTIDADE, for instance), CA the freight letter and AB the
// fuelling. The last two carry model 0 and null names because they are not built from a model.
QString sqlReports()
{
    const QString colunasCTe = QStringLiteral("C.ID_CTE, C.SITUACAO, C.FORMA_EMISSAO, C.NUMERO_CTE NUMERO_DOCUMENTO");
    // Duplicates survive: a CT-e with two orders on one trip that has three fuellings gives six AB
    // rows. That does no harm, because AB rows just tick a box and are never printed one by one.
    // The contract tests its trips with EXISTS instead of a join, since each CO row does become a
    // document.
    return QStringLiteral(
               "SELECT /*PRG#16124*/ M.ID_MODELO_DOCUMENTO, 'CO' TIPO, M.NOME_ARQUIVO || '-' || TO_CHAR(C.ID_CTE) NOME_ARQUIVO, M.MODELO,\n"
               "       M.TIPO TIPO_DOCUMENTO, %1\n"
               "  FROM NOVRA_FIS.CTE C\n"
               "  JOIN NOVRA_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
               "  JOIN NOVRA.MODELO_DOCUMENTO M ON M.ID_MODELO_DOCUMENTO = PV.ID_MODELO_DOCUMENTO_CONTRATO\n"
               " WHERE %2 AND NVL(C.TIPO_CTE, 0) IN (0, 3) AND %3\n"
               "   AND EXISTS (SELECT 1 FROM NOVRA_FIS.CTE_VIAGEM_PEDIDO VP JOIN NOVRA_FIS.VIAGEM_PEDIDO P ON P.ID_VIAGEM_PEDIDO = VP.ID_VIAGEM_PEDIDO\n"
               "                 JOIN NOVRA_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = P.ID_CTE_VIAGEM\n"
               "                WHERE VP.ID_CTE = C.ID_CTE AND V.SUBCONTRATACAO = 1 AND %4)\n"
               "UNION ALL\n"
               "SELECT M.ID_MODELO_DOCUMENTO, 'DE' TIPO, M.NOME_ARQUIVO || '-' || TO_CHAR(C.ID_CTE) NOME_ARQUIVO, M.MODELO, M.TIPO TIPO_DOCUMENTO, %1\n"
               "  FROM NOVRA_FIS.CTE C\n"
               "  JOIN NOVRA_VEN.DOCUMENTOS_TRANSPORTADORA D ON D.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
               "   AND D.ID_ENTIDADE = CASE NVL(C.TOMADOR_PAPEL, 0) WHEN 0 THEN C.REMETENTE_ID_ENTIDADE WHEN 1 THEN C.EXPEDIDOR_ID_ENTIDADE\n"
               "                       WHEN 2 THEN C.RECEBEDOR_ID_ENTIDADE WHEN 3 THEN C.DESTINATARIO_ID_ENTIDADE WHEN 4 THEN C.TOMADOR_ID_ENTIDADE END\n"
               "  JOIN NOVRA.MODELO_DOCUMENTO M ON M.ID_MODELO_DOCUMENTO = D.ID_MODELO_DOCUMENTO\n"
               " WHERE %2 AND NVL(C.TIPO_CTE, 0) IN (0, 3) AND %3\n"
               "   AND NOT EXISTS (SELECT 1 FROM NOVRA_FIS.CTE S WHERE S.ID_CTE_SUBSTITUIDO = C.ID_CTE)\n"
               "UNION ALL\n"
               "SELECT 0 ID_MODELO_DOCUMENTO, 'CA' TIPO, NULL NOME_ARQUIVO, NULL MODELO, NULL TIPO_DOCUMENTO, %1\n"
               "  FROM NOVRA_FIS.CTE C\n"
               "  JOIN NOVRA_FIS.CTE_CARTA_FRETE F ON F.ID_CTE = C.ID_CTE\n"
               " WHERE %2 AND NVL(C.TIPO_CTE, 0) IN (0, 3) AND %5\n"
               "UNION ALL\n"
               "SELECT 0 ID_MODELO_DOCUMENTO, 'AB' TIPO, NULL NOME_ARQUIVO, NULL MODELO, NULL TIPO_DOCUMENTO, %1\n"
               "  FROM NOVRA_FIS.CTE C\n"
               "  JOIN NOVRA_FIS.CTE_VIAGEM_PEDIDO VP ON VP.ID_CTE = C.ID_CTE\n"
               "  JOIN NOVRA_FIS.VIAGEM_PEDIDO P ON P.ID_VIAGEM_PEDIDO = VP.ID_VIAGEM_PEDIDO\n"
               "  JOIN NOVRA_FIS.CTE_VIAGEM_ABASTECIMENTO A ON A.ID_CTE_VIAGEM = P.ID_CTE_VIAGEM\n"
               " WHERE %2\n"
               " ORDER BY ID_CTE, TIPO")
        .arg(colunasCTe, kCTe, kAcesso, naoFrotaPropria(QStringLiteral("V.SUBCONTRATADO_ID_ENTIDADE")),
             naoFrotaPropria(QStringLiteral("F.ID_ENTIDADE_SUBCONTRATADO")));
}

}  // namespace

TF_eDocImpressaoDocumentos::TF_eDocImpressaoDocumentos(QWidget *owner) : TF_Print_Form5(owner), Modelo(this, TTelaModelo::Documentos)
{
    setObjectName(QStringLiteral("F_eDocImpressaoDocumentos"));
    SetCaption(QStringLiteral("Impressão de Documentos"));
    auto *l = new QVBoxLayout(Panel_Client);
    // Creates a box, names it and places it in the layout; the order of the calls is the order on
    // the screen.
    auto caixa = [this, l](const char *nome, const QString &texto) {
        auto *c = new TCheckBox(Panel_Client, texto);
        c->setObjectName(QString::fromLatin1(nome));
        l->addWidget(c);
        return c;
    };
    chkContrato = caixa("chkContrato", QStringLiteral("Contrato Prestação Serviço"));
    chkDeclaracao = caixa("chkDeclaracao", QStringLiteral("Declaração"));
    chkCartaFrete = caixa("chkCartaFrete", QStringLiteral("Carta Frete"));
    chkAbastecimento = caixa("chkAbastecimento", QStringLiteral("Abastecimento Viagem"));
    l->addStretch(1);
    ppQ_Reports = new TQuery(this);
    ppQ_Reports->SetName(QStringLiteral("ppQ_Reports"));
    ppQ_Reports->SetDatabaseName(QStringLiteral("Data_Base"));
    ppQ_Reports->SQL.SetText(sqlReports());
    B_Visualiza->OnClick = [this](QObject *s) { B_VisualizaClick(s); };
    B_Imprime->OnClick = [this](QObject *s) { B_ImprimeClick(s); };
    B_Sair->OnClick = [this](QObject *) { Close(); };
    resize(380, 220);
}

TF_eDocImpressaoDocumentos::~TF_eDocImpressaoDocumentos()
{
    // Clears the global pointer only when it refers to this instance, so destroying one form does
    // not detach another.
    if (F_eDocImpressaoDocumentos == this)
        F_eDocImpressaoDocumentos = nullptr;
}

void TF_eDocImpressaoDocumentos::FormCreate() { TF_Print_Form5::FormCreate(); }

void TF_eDocImpressaoDocumentos::FormShow()
{
    TF_Print_Form5::FormShow();
    // Reopened at each showing, to read what key 16 holds now.
    ppQ_Reports->Close();
    ppQ_Reports->Open();
    // The boxes start off and disabled, and only a row of their kind enables them. A kind with no
    // document therefore cannot be chosen.
    for (TCheckBox *c : {chkContrato, chkDeclaracao, chkCartaFrete, chkAbastecimento}) {
        c->SetChecked(false);
        c->setEnabled(false);
    }
    for (ppQ_Reports->First(); !ppQ_Reports->Eof(); ppQ_Reports->Next()) {
        const QString tipo = ppQ_Reports->FieldByName(QStringLiteral("TIPO"))->AsString();
        // A kind outside these four gives a null pointer and is passed over; repeated kinds just
        // tick the same box again.
        TCheckBox *c = tipo == QLatin1String("CO")   ? chkContrato
                       : tipo == QLatin1String("DE") ? chkDeclaracao
                       : tipo == QLatin1String("CA") ? chkCartaFrete
                       : tipo == QLatin1String("AB") ? chkAbastecimento
                                                     : nullptr;
        if (c) {
            c->setEnabled(true);
            c->SetChecked(true);
        }
    }
    // Kept for the click handler, which uses it to decide whether an office application has to be
    // started.
    Modelo.Software = TModeloDocumento::DetectaSoftware();
}

// Does both jobs: the sender tells printing from previewing. The two refusals come first, so
// nothing is produced when either applies.
void TF_eDocImpressaoDocumentos::B_VisualizaClick(QObject *sender)
{
    TF_Print_Form5::B_VisualizaClick(sender);
    const bool imprimir = sender == B_Imprime;
    if (!chkContrato->Checked() && !chkDeclaracao->Checked() && !chkCartaFrete->Checked() && !chkAbastecimento->Checked()) {
        MessageBox(QStringLiteral("É Necessário Informar um Tipo de Documento!"), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    // One CT-e of normal emission that is not authorised stops the whole run.
    for (ppQ_Reports->First(); !ppQ_Reports->Eof(); ppQ_Reports->Next())
        if (ppQ_Reports->FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A") &&
            ppQ_Reports->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1) {
            // The scan covers the rows of unticked kinds too and names the first CT-e that fails.
            // A CT-e at 'P' with FORMA_EMISSAO 1 stops the run; with any other form it goes
            // through.
            MessageBox(QStringLiteral("O CT-e ") + ppQ_Reports->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString() +
                           QStringLiteral(" Não esta com situação Autorizada! Por favor Verifique."),
                       Caption(), MB_OK | MB_ICONWARNING);
            return;
        }

    if (chkContrato->Checked() || chkDeclaracao->Checked()) {
        // Restarted for each run; it then rises by one for each document whose CT-e was placed in
        // key 17.
        Modelo.cont = 0;
        if (Modelo.Software != QLatin1String("NENHUM"))
            Modelo.IniciaOpenOffice();
        for (ppQ_Reports->First(); !ppQ_Reports->Eof(); ppQ_Reports->Next()) {
            const QString tipo = ppQ_Reports->FieldByName(QStringLiteral("TIPO"))->AsString();
            // Skips the kinds left unticked, and also the CA and AB rows, which the workspace
            // handles further down.
            if (!((tipo == QLatin1String("CO") && chkContrato->Checked()) || (tipo == QLatin1String("DE") && chkDeclaracao->Checked())))
                continue;
            const double modelo = ppQ_Reports->FieldByName(QStringLiteral("ID_MODELO_DOCUMENTO"))->AsFloat();
            QString tipoDocumento;
            try {
                // The model's queries read the current CT-e from key 17.
                LimpaClausulaIn(17);
                // Replaces the CT-e of the previous row and must come before the model is printed
                // or shown; otherwise the document would carry another CT-e's data.
                InsereClausulaIn(17, ppQ_Reports->FieldByName(QStringLiteral("ID_CTE"))->AsFloat());
                ++Modelo.cont;
                tipoDocumento = ppQ_Reports->FieldByName(QStringLiteral("TIPO_DOCUMENTO"))->AsString();
            } catch (const std::exception &) {
                MessageBox(QStringLiteral("Problemas ao buscar o modelo. Verifique o cadastro de modelos!"), QStringLiteral(".:: Advertência ::."),
                           MB_OK | MB_ICONERROR);
            }
            const QString arquivo = ppQ_Reports->FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString();
            if (imprimir) {
                // TIPO_DOCUMENTO 'R' goes to the report engine; other types are opened as office
                // documents under the row's NOME_ARQUIVO, such as CONTRATO-123 for model file
                // CONTRATO and CT-e 123.
                if (tipoDocumento == QLatin1String("R"))
                    Modelo.ImprimeReportModelo(modelo);
                else
                    Modelo.ImprimeOffice(true, modelo, arquivo, prn::defaultPrinterName(), 1);
            } else {
                if (tipoDocumento == QLatin1String("R"))
                    Modelo.VisualizaReportModelo(modelo);
                else
                    Modelo.VisualizaOffice(false, modelo, arquivo);
            }
            // Called for each row, as the next one may use a different model.
            Modelo.DestroiConsultasModelo(modelo);
        }
        // Not done for a preview, where the user still has the documents open to read.
        if (imprimir)
            Modelo.FechaAplicativos();
    }

    // Freight letters and fuelling are called once per run, not per row, and are left out when no
    // workspace exists.
    if (chkCartaFrete->Checked() && F_eDoc)
        F_eDoc->imprimeCartaFrete(imprimir);
    if (chkAbastecimento->Checked() && F_eDoc)
        F_eDoc->previewAbastecimentoViagem(imprimir);
    // Reached after the chosen kinds have been handled; the refusals above return without it.
    MessageBox(QStringLiteral("Processo Concluído!"), QStringLiteral(".:: Aviso ::."), MB_OK | MB_ICONINFORMATION);
}
