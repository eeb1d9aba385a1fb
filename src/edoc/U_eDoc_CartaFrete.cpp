// Freight letters of subcontracted CT-e: the first print of a letter records an issue row, a
// reprint goes through the second-copy control (watermarked unless the user may print a real
// copy); the legal texts and the header follow each letter; the printed letters are booked as
// incoming invoices by the database package.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_ImpressaoUtil.h"
#include "edoc/U_eDoc_SQL.h"

#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"
#include "vcl/DialogsCheck.h"

#include <tuple>

using namespace edoc_impressao;

namespace {

// Plate and plate state of the CT-e's first four vehicles, in the order they were recorded.
QString veiculosCartaFrete()
{
    // Makes eight scalar subselects, plate and state for vehicles 1 to 4. A vehicle is found by
    // counting the CT-e's vehicles with a lower ID_CTE_VEICULO: for i = 2 the count must be 1, the
    // second one recorded. A CT-e with fewer vehicles gets null in the remaining columns and keeps
    // its row. Each piece ends with a comma, so the text has to be spliced in ahead of another
    // column.
    QString colunas;
    for (int i = 1; i <= 4; ++i) {
        const QString k = QString::number(i - 1);
        // The two-string arg fills %1 and %2 in one pass and the next one fills the %3 left over:
        // PLACA with i = 3 tests the count against 2 and is named VEICULO3_PLACA.
        for (const char *c : {"PLACA", "UF"})
            colunas += QStringLiteral("       (SELECT V.%1 FROM NOVRA_FIS.CTE_VEICULO V WHERE V.ID_CTE = C.ID_CTE AND (SELECT COUNT(*) FROM NOVRA_FIS.CTE_VEICULO V2\n"
                                      "          WHERE V2.ID_CTE = V.ID_CTE AND V2.ID_CTE_VEICULO < V.ID_CTE_VEICULO) = %2) VEICULO%3_%1,\n")
                           .arg(QLatin1String(c), k)
                           .arg(i);
    }
    return colunas;
}

// One row per letter of the CT-e under keys 1 and `chave`, leaving out the firm's own fleet.
QString sqlCartaFrete(int chave)
{
    // The key goes into %1 and the vehicle columns into %2. The letter's number joins series and
    // CT-e number and pads them to 13 digits: series 1 and number 123 give 0000000001123. The
    // amounts in SALDO_RECEBER go through NVL, because one null would make the whole balance null.
    // TOMADOR_PAPEL 0 to 3 takes the payer from the sender, dispatcher, receiver or recipient, and
    // other values from the CT-e's own payer id. The entities are left joined, so a missing one
    // leaves blanks and keeps the letter.
    return QStringLiteral(
               "SELECT /*PRG#4205*/ F.SEQUENCIAL_CARTA_FRETE, F.ID_CTE, C.SERIE, C.NUMERO_CTE NUMERO_DOCUMENTO, C.CHAVE_ACESSO,\n"
               "       LPAD(TO_CHAR(TO_NUMBER(TO_CHAR(C.SERIE) || TO_CHAR(C.NUMERO_CTE))), 13, '0') NUMERO_CARTA_FRETE, C.DATA_EMISSAO,\n"
               "       C.CIOT REGISTRO_CIOT, NVL(F.TOTAL_SUBCONTRATACAO, 0) TOTAL_SUBCONTRATACAO, NVL(F.VALOR_SEGURO, 0) VALOR_SEGURO,\n"
               "       NVL(F.VALOR_PEDAGIO, 0) VALOR_PEDAGIO, NVL(F.VALOR_INSS, 0) VALOR_INSS, NVL(F.VALOR_SISTSENAT, 0) VALOR_SISTSENAT,\n"
               "       NVL(F.VALOR_IRRF, 0) VALOR_IRRF, NVL(F.SUBCONTRATADO_ADIANTAMENTO, 0) SUBCONTRATADO_ADIANTAMENTO,\n"
               "       NVL(F.OUTROS_DESCONTOS, 0) OUTROS_DESCONTOS, F.VALOR_SUBCONTRATACAO VALOR_COMBINADO, F.QUANTIDADE_ENTREGUE,\n"
               "       F.PERCENTUAL_TOLERANCIA, F.TIPO_TOLERANCIA, C.EMITENTE_ID_ENTIDADE, EM.NOME EMITENTE_NOME, SC.NOME SUBCONTRATADO_NOME,\n"
               "       C.PRODUTO_PREDOMINANTE, C.VALOR_CARGA VALOR_TOTAL_CARGA, C.VALOR_TOTAL VALOR_PRESTACAO_SERVICO_TOTAL,\n"
               "       EM.FANTASIA EMITENTE_FANTASIA, EM.CNPJ_CPF EMITENTE_CNPJ, EM.INSCRICAO_ESTADUAL EMITENTE_INSCRICAO,\n"
               "       EM.ENDERECO EMITENTE_LOGRADOURO, EM.NUMERO EMITENTE_NUMERO, EM.ENDERECO || ' - ' || EM.NUMERO EMITENTE_LOGRADOURO_COMPLETO,\n"
               "       EM.CEP EMITENTE_CEP, EM.CIDADE EMITENTE_CIDADE, EM.UF EMITENTE_UF,\n"
               "       EM.CEP || ' - ' || EM.CIDADE || ' - ' || EM.NUMERO EMITENTE_CEP_COMPLETO,\n"
               "       C.TOMADOR_PAPEL, TM.NOME TOMADOR_NOME, TM.CNPJ_CPF TOMADOR_CNPJ,\n"
               "       (SELECT M.NOME FROM NOVRA_FIS.CTE_MOTORISTA M WHERE M.ID_CTE_MOTORISTA =\n"
               "          (SELECT MIN(M2.ID_CTE_MOTORISTA) FROM NOVRA_FIS.CTE_MOTORISTA M2 WHERE M2.ID_CTE = C.ID_CTE)) MOTORISTA_NOME,\n"
               "       (SELECT M.CPF FROM NOVRA_FIS.CTE_MOTORISTA M WHERE M.ID_CTE_MOTORISTA =\n"
               "          (SELECT MIN(M2.ID_CTE_MOTORISTA) FROM NOVRA_FIS.CTE_MOTORISTA M2 WHERE M2.ID_CTE = C.ID_CTE)) MOTORISTA_CPF,\n"
               "       EX.NOME || ' - ' || EX.ENDERECO EXPEDIDOR, RB.NOME || ' - ' || RB.ENDERECO RECEBEDOR,\n"
               "       C.XMUN_INICIO || ' - ' || C.UF_INICIO LOCAL_COLETA, C.XMUN_FIM || ' - ' || C.UF_FIM LOCAL_ENTREGA,\n"
               "       (SELECT TO_CHAR(G.QUANTIDADE) || ' ' || U.UNIDADE FROM NOVRA_FIS.CTE_CARGA G\n"
               "          LEFT JOIN NOVRA_FIS.V_CTE_TIPO_MEDIDA U ON U.CODIGO_UNIDADE = G.CODIGO_UNIDADE\n"
               "         WHERE G.ID_CTE_CARGA = (SELECT MIN(G2.ID_CTE_CARGA) FROM NOVRA_FIS.CTE_CARGA G2 WHERE G2.ID_CTE = C.ID_CTE)) QUANTIDADE,\n"
               "%2"
               "       (SELECT MAX(FU.NOME) FROM NOVRA_RH.FUNCIONARIO FU WHERE UPPER(FU.USERNAME) = UPPER(TRIM(USER))) FUNCINARIO,\n"
               "       NVL(F.TOTAL_SUBCONTRATACAO, 0) - NVL(F.VALOR_INSS, 0) - NVL(F.VALOR_SISTSENAT, 0) - NVL(F.SUBCONTRATADO_ADIANTAMENTO, 0)\n"
               "         - NVL(F.VALOR_PEDAGIO, 0) - NVL(F.VALOR_IRRF, 0) - NVL(F.VALOR_SEGURO, 0) SALDO_RECEBER\n"
               "  FROM NOVRA_FIS.CTE_CARTA_FRETE F\n"
               "  JOIN NOVRA_FIS.CTE C ON C.ID_CTE = F.ID_CTE\n"
               "  LEFT JOIN NOVRA_VEN.ENTIDADE EM ON EM.ID_ENTIDADE = C.EMITENTE_ID_ENTIDADE\n"
               "  LEFT JOIN NOVRA_VEN.ENTIDADE SC ON SC.ID_ENTIDADE = F.ID_ENTIDADE_SUBCONTRATADO\n"
               "  LEFT JOIN NOVRA_VEN.ENTIDADE EX ON EX.ID_ENTIDADE = C.EXPEDIDOR_ID_ENTIDADE\n"
               "  LEFT JOIN NOVRA_VEN.ENTIDADE RB ON RB.ID_ENTIDADE = C.RECEBEDOR_ID_ENTIDADE\n"
               "  LEFT JOIN NOVRA_VEN.ENTIDADE TM ON TM.ID_ENTIDADE = CASE C.TOMADOR_PAPEL WHEN 0 THEN C.REMETENTE_ID_ENTIDADE\n"
               "                                     WHEN 1 THEN C.EXPEDIDOR_ID_ENTIDADE WHEN 2 THEN C.RECEBEDOR_ID_ENTIDADE\n"
               "                                     WHEN 3 THEN C.DESTINATARIO_ID_ENTIDADE ELSE C.TOMADOR_ID_ENTIDADE END\n"
               " WHERE F.ID_CTE IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1)\n"
               "   AND F.ID_CTE IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = %1)\n"
               "   AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.TRANSPORTADORA T JOIN NOVRA_FIS.EMPRESA E ON NOVRA.SO_NUMERO(E.CGC) = NOVRA.SO_NUMERO(SC.CNPJ_CPF)\n"
               "                    WHERE T.ID_ENTIDADE = F.ID_ENTIDADE_SUBCONTRATADO)\n"
               " ORDER BY C.NUMERO_CTE, F.SEQUENCIAL_CARTA_FRETE")
        .arg(chave)
        .arg(veiculosCartaFrete());
}

const QString kAtencao = QStringLiteral("A T E N Ç Ã O");

}  // namespace

void TF_eDoc::criaCartaFrete()
{
    // The two queries differ only in the key: 6 holds CT-e not printed yet, 5 those printed
    // before, as imprimeCartaFrete sorts them. Their columns are the same, so one layout can run
    // over either.
    Q_CartaFrete = consulta(this, "Q_CartaFrete", sqlCartaFrete(6));
    Q_CartaFreteImpressa = consulta(this, "Q_CartaFreteImpressa", sqlCartaFrete(5));
    qryImpressaocartaFrete = consulta(this, "qryImpressaocartaFrete",
                                      QStringLiteral("SELECT /*PRG#4205*/ ID_CTE_CARTA_FRETE_EMISSAO, ID_CTE_CARTA_FRETE, USUARIO, DATA\n"
                                                     "  FROM NOVRA_FIS.CTE_CARTA_FRETE_EMISSAO WHERE ID_CTE_CARTA_FRETE = :sequencial_carta_frete"));

    ppCartaFrete = new TCustomReport(this);
    ppCartaFrete->setObjectName(QStringLiteral("ppCartaFrete"));
    ppCartaFrete->ReportTitle = QStringLiteral("Carta Frete");
    TReportBand *d = ppCartaFrete->Band(TBandType::rbDetail);
    d->Height = 270;
    // Draws one copy from `topo` down and hands its memo and watermark label back through the
    // reference parameters. The data fields are given no dataset of their own, since the report is
    // pointed at one query for first prints and at another for reprints.
    auto copia = [this, d](double topo, const QString &titulo, TReportMemo *&memo, TReportLabel *&semValor) {
        carregaLogo(logo(d));
        rotulo(d, 40, topo, 120, titulo, true);
        rotulo(d, 0, topo + 8, 30, QStringLiteral("Carta Nº"));
        texto(d, nullptr, QStringLiteral("NUMERO_CARTA_FRETE"), 30, topo + 8, 40);
        rotulo(d, 75, topo + 8, 20, QStringLiteral("CT-e:"));
        texto(d, nullptr, QStringLiteral("CHAVE_ACESSO"), 95, topo + 8, 100);
        rotulo(d, 0, topo + 14, 40, QStringLiteral("Emitente:"));
        texto(d, nullptr, QStringLiteral("EMITENTE_NOME"), 40, topo + 14, 140);
        rotulo(d, 0, topo + 20, 40, QStringLiteral("Contratado:"));
        texto(d, nullptr, QStringLiteral("SUBCONTRATADO_NOME"), 40, topo + 20, 140);
        rotulo(d, 0, topo + 26, 40, QStringLiteral("Frete combinado"));
        texto(d, nullptr, QStringLiteral("TOTAL_SUBCONTRATACAO"), 40, topo + 26, 30, QStringLiteral("#,##0.00"));
        rotulo(d, 75, topo + 26, 30, QStringLiteral("(-) Seguro"));
        texto(d, nullptr, QStringLiteral("VALOR_SEGURO"), 105, topo + 26, 25, QStringLiteral("#,##0.00"));
        rotulo(d, 135, topo + 26, 30, QStringLiteral("(-) INSS"));
        texto(d, nullptr, QStringLiteral("VALOR_INSS"), 165, topo + 26, 25, QStringLiteral("#,##0.00"));
        rotulo(d, 0, topo + 32, 40, QStringLiteral("(-) SEST/SENAT"));
        texto(d, nullptr, QStringLiteral("VALOR_SISTSENAT"), 40, topo + 32, 30, QStringLiteral("#,##0.00"));
        rotulo(d, 75, topo + 32, 30, QStringLiteral("(-) Pedagio"));
        texto(d, nullptr, QStringLiteral("VALOR_PEDAGIO"), 105, topo + 32, 25, QStringLiteral("#,##0.00"));
        rotulo(d, 135, topo + 32, 30, QStringLiteral("(-) Outros"));
        texto(d, nullptr, QStringLiteral("OUTROS_DESCONTOS"), 165, topo + 32, 25, QStringLiteral("#,##0.00"));
        rotulo(d, 0, topo + 38, 50, QStringLiteral("(-) Imp Renda na Fonte"));
        texto(d, nullptr, QStringLiteral("VALOR_IRRF"), 50, topo + 38, 25, QStringLiteral("#,##0.00"));
        rotulo(d, 80, topo + 38, 40, QStringLiteral("Saldo a Receber"), true);
        texto(d, nullptr, QStringLiteral("SALDO_RECEBER"), 120, topo + 38, 30, QStringLiteral("#,##0.00"));
        // The memo takes topo + 46 to topo + 61 and the small rows start at topo + 62, so a legal
        // text longer than the present three lines may need these positions moved.
        memo = new TReportMemo(d);
        memo->Left = 0;
        memo->Top = topo + 46;
        memo->Width = 190;
        memo->Height = 15;
        // The emitter's registration, the payer, the driver, the goods, the places, the vehicles
        // and who printed the letter again.
        auto linha = [&](double y, std::initializer_list<std::tuple<double, double, const char *, const char *>> campos) {
            for (const auto &[x, largura, legenda, campo] : campos) {
                if (legenda) {
                    TReportLabel *l = rotulo(d, x, topo + y, largura, QString::fromUtf8(legenda));
                    l->Font.setPointSize(7);
                } else {
                    TReportDBText *t = texto(d, nullptr, QString::fromLatin1(campo), x, topo + y, largura);
                    t->Font.setPointSize(7);
                }
            }
        };
        linha(62, {{0, 12, "CNPJ", nullptr}, {12, 40, nullptr, "EMITENTE_CNPJ"}, {55, 25, "Inscr. Estadual", nullptr},
                   {80, 35, nullptr, "EMITENTE_INSCRICAO"}, {120, 10, "CEP", nullptr}, {130, 60, nullptr, "EMITENTE_CEP"}});
        linha(66, {{0, 18, "Endereço", nullptr}, {18, 100, nullptr, "EMITENTE_LOGRADOURO_COMPLETO"}, {120, 18, "Tomador:", nullptr},
                   {138, 52, nullptr, "TOMADOR_NOME"}});
        linha(70, {{0, 20, "Motorista:", nullptr}, {20, 80, nullptr, "MOTORISTA_NOME"}, {105, 10, "CPF:", nullptr}, {115, 40, nullptr, "MOTORISTA_CPF"}});
        linha(74, {{0, 18, "Produto:", nullptr}, {18, 70, nullptr, "PRODUTO_PREDOMINANTE"}, {90, 22, "Quantidade:", nullptr},
                   {112, 30, nullptr, "QUANTIDADE"}, {145, 22, "Valor Carga:", nullptr}, {167, 23, nullptr, "VALOR_TOTAL_CARGA"}});
        linha(78, {{0, 14, "Coleta:", nullptr}, {14, 80, nullptr, "LOCAL_COLETA"}, {96, 16, "Entrega:", nullptr}, {112, 78, nullptr, "LOCAL_ENTREGA"}});
        linha(82, {{0, 20, "Expedidor:", nullptr}, {20, 75, nullptr, "EXPEDIDOR"}, {96, 20, "Recebedor:", nullptr}, {116, 74, nullptr, "RECEBEDOR"}});
        linha(86, {{0, 18, "Veículos:", nullptr}, {18, 20, nullptr, "VEICULO1_PLACA"}, {38, 8, nullptr, "VEICULO1_UF"}, {48, 20, nullptr, "VEICULO2_PLACA"},
                   {68, 8, nullptr, "VEICULO2_UF"}, {78, 20, nullptr, "VEICULO3_PLACA"}, {98, 8, nullptr, "VEICULO3_UF"}, {108, 20, nullptr, "VEICULO4_PLACA"},
                   {128, 8, nullptr, "VEICULO4_UF"}, {140, 25, "Reimpresso por:", nullptr}, {165, 25, nullptr, "FUNCINARIO"}});
        // The watermark lies across the copy's text and starts hidden;
        // controlarReimpressaoCartaFrete decides its visibility for the three copies together.
        semValor = rotulo(d, 40, topo + 20, 120, QStringLiteral("Sem Valor"));
        semValor->Font.setPointSize(60);
        semValor->Height = 25;
        semValor->Visible = false;
    };
    // Three copies of 90 fill the band's height of 270. The memo numbers do not follow the order
    // on paper: ppMemo3 is the top copy, ppMemo1 the middle and ppMemo2 the bottom one.
    // ppCartaFreteBeforePrint relies on this pairing to put each text on its copy.
    copia(0, QStringLiteral("ADIANTAMENTO DE FRETE"), ppMemo3, pplblSemValor1);
    copia(90, QStringLiteral("MOTORISTA"), ppMemo1, pplblSemValor2);
    copia(180, QStringLiteral("RODOVIARIO DE BENS"), ppMemo2, pplblSemValor3);
    pplblcontrato = rotulo(d, 150, 0, 40, QStringLiteral("CARTA"), true);
    ppLabel278 = rotulo(d, 150, 180, 40, QStringLiteral("RODOVIARIO DE BENS"), true);
    // The texts belong to each letter, so they are set as each letter's band prints.
    d->BeforePrint = [this](TReportBand *, bool &) { ppCartaFreteBeforePrint(); };
}

void TF_eDoc::imprimeCartaFrete(bool p_imprimir)
{
    // Rows left under these keys by an earlier run could bring old CT-e back into the letters
    // queries.
    LimpaClausulaIn(5);
    LimpaClausulaIn(6);
    // The destructor turns the buttons on again on every way out: the early return, the normal end
    // and an exception from a query or the printer.
    struct Reabilita {
        TF_eDoc *f;
        ~Reabilita() { f->habilitarBotoes(true, true); }
    } reabilita{this};
    habilitarBotoes(false, false);
    TQuery *selecao = selecionarCTe();
    if (selecao->IsEmpty()) {
        MessageBox(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        // Only issue form 1 has to be authorised (A); a CT-e of another form passes whatever its
        // status. A refused one is reported and skipped, and the loop goes on with the rest.
        if (campo(selecao, "SITUACAO") != QLatin1String("A") && selecao->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1) {
            MessageBox(QStringLiteral("O CT-e ") + campo(selecao, "NUMERO_DOCUMENTO") +
                           QStringLiteral(" Não esta com situação Autorizada! Por favor Verifique."),
                       Caption(), MB_OK | MB_ICONWARNING);
            continue;
        }
        // The flag is read per CT-e, so all its letters take the same route. Of three CT-e flagged
        // 0, 1 and 0, the first and third go under key 6 and the second under key 5. The queries
        // also ask for key 1, so a CT-e under 5 or 6 alone yields no letter.
        InsereClausulaIn(selecao->FieldByName(QStringLiteral("IMPRESSA"))->AsInteger() == 1 ? 5 : 6,
                         selecao->FieldByName(QStringLiteral("ID_CTE"))->Value());
    }
    // The keys are read as the queries open, so this has to wait until the whole selection is
    // sorted. Both stay open afterwards, and geraNotaEntradaCartaFrete works from the rows they
    // hold.
    Q_CartaFreteImpressa->Close();
    Q_CartaFreteImpressa->Open();
    Q_CartaFrete->Close();
    Q_CartaFrete->Open();
    if (!Q_CartaFrete->IsEmpty()) {
        // The issue rows are written before the report runs and without a look at p_imprimir, so a
        // preview of a first print is recorded too. If an insert throws, nothing is printed.
        for (Q_CartaFrete->First(); !Q_CartaFrete->Eof(); Q_CartaFrete->Next())
            registrarEmissaoCartaFrete(Q_CartaFrete->FieldByName(QStringLiteral("SEQUENCIAL_CARTA_FRETE"))->AsFloat());
        ppCartaFrete->DataSet = Q_CartaFrete;
        // The band's handlers read the letter through this pointer, not through the report. It has
        // to name the same query as DataSet, or the texts and header would follow another letter
        // than the one being printed.
        m_cartaFreteAtual = Q_CartaFrete;
        if (p_imprimir) {
            ppCartaFrete->DeviceType = QStringLiteral("Printer");
            ppCartaFrete->ShowPrintDialog = false;
            ppCartaFrete->Print();
        } else {
            preview(this, ppCartaFrete);
        }
    }
    if (!Q_CartaFreteImpressa->IsEmpty())
        imprimirSegundaViaCartaFrete(p_imprimir);
}

// Adds one row per call with a new id, so a letter can have several issue rows, one for each
// recorded copy. Errors are not caught here and end the calling print method.
void TF_eDoc::registrarEmissaoCartaFrete(double sequencial_carta_frete)
{
    auto q = NovaConsulta(QStringLiteral("INSERT /*PRG#4205*/ INTO NOVRA_FIS.CTE_CARTA_FRETE_EMISSAO (ID_CTE_CARTA_FRETE_EMISSAO, ID_CTE_CARTA_FRETE, "
                                         "USUARIO, DATA) VALUES (:id, :carta, :usuario, :data)"));
    q->ParamByName(QStringLiteral("id"))->SetValue(ProximoSequencial(QStringLiteral("NOVRA_FIS.SQ_CTE_CARTA_FRETE_EMISSAO")));
    q->ParamByName(QStringLiteral("carta"))->SetValue(sequencial_carta_frete);
    q->ParamByName(QStringLiteral("usuario"))->SetValue(UsuarioBanco());
    q->ParamByName(QStringLiteral("data"))->SetValue(DataHoraServidor());
    q->ExecSQL();
}

// Handles letters printed before, with three outcomes. A user without a row in
// Parametros_Usuario_2via gets watermarked copies, with no question and no issue row. A listed
// user who keeps the draft option gets the same after confirming. If the option is cleared, the
// copies have no watermark and each letter gets a new issue row.
void TF_eDoc::controlarReimpressaoCartaFrete(bool p_imprimir)
{
    auto permitido = edoc_sql::abre(this, QStringLiteral("SELECT /*PRG#4205*/ 1 FROM NOVRA_FIS.Parametros_Usuario_2via WHERE usuario = trim(:usuario)"),
                                    {{QStringLiteral("usuario"), UsuarioBanco()}});
    auto marcaDagua = [this](bool v) {
        pplblSemValor1->Visible = v;
        pplblSemValor2->Visible = v;
        pplblSemValor3->Visible = v;
    };
    if (permitido->IsEmpty()) {
        marcaDagua(true);
    } else {
        QStringList numeros;
        // Going through a number drops the padding, so 0000000001123 is shown as 1123. Thirteen
        // digits fit exactly in a double, so none is lost.
        for (Q_CartaFreteImpressa->First(); !Q_CartaFreteImpressa->Eof(); Q_CartaFreteImpressa->Next())
            numeros << QString::number(qint64(campo(Q_CartaFreteImpressa, "NUMERO_CARTA_FRETE").toDouble()));
        // Goes into the dialog as true, which makes the draft the starting choice, and is read
        // again after the answer.
        bool rascunho = true;
        const int r = MessageBoxCheck(QStringLiteral("Carta Frete  Nº [") + numeros.join(QStringLiteral(", ")) + QStringLiteral("] já impressa.") +
                                          QStringLiteral("\r\nDeseja reimprimir?"),
                                      QStringLiteral("Reimpressão de Carta frete"), MB_YESNO | MB_ICONQUESTION, QStringLiteral("Modo Rascunho."), rascunho);
        if (r != IDYES)
            return;
        // Set in both cases, so a real copy also clears a watermark left visible by an earlier
        // draft.
        marcaDagua(rascunho);
        if (!rascunho)
            for (Q_CartaFreteImpressa->First(); !Q_CartaFreteImpressa->Eof(); Q_CartaFreteImpressa->Next())
                registrarEmissaoCartaFrete(Q_CartaFreteImpressa->FieldByName(QStringLiteral("SEQUENCIAL_CARTA_FRETE"))->AsFloat());
    }
    ppCartaFrete->DataSet = Q_CartaFreteImpressa;
    m_cartaFreteAtual = Q_CartaFreteImpressa;
    if (p_imprimir) {
        ppCartaFrete->DeviceType = QStringLiteral("Printer");
        ppCartaFrete->ShowPrintDialog = false;
        ppCartaFrete->Print();
    } else {
        preview(this, ppCartaFrete);
    }
}

// Runs for each letter's band and chooses the texts by its CIOT registration, blanks counting as
// none. With a registration the three copies carry the same lines and its number. Without one each
// copy has its own: the top one may be exchanged at fuel stations within 10 days, the middle one
// asks for checks before an advance is paid, and the bottom one is not valid for receiving
// freight.
void TF_eDoc::ppCartaFreteBeforePrint()
{
    // Falls back on the first-print query as long as no print run has set the current one.
    TDataSet *carta = m_cartaFreteAtual ? m_cartaFreteAtual : Q_CartaFrete;
    ppMemo1->Lines.clear();
    ppMemo2->Lines.clear();
    ppMemo3->Lines.clear();
    const QString ciot = campo(carta, "REGISTRO_CIOT").trimmed();
    if (!ciot.isEmpty()) {
        const QStringList linhas = {kAtencao, QStringLiteral("NÃO NEGOGIAVEL EM POSTOS DE COMBUSTÍVEIS"), QStringLiteral("REGISTRO NO CIOT: ") + ciot};
        ppMemo3->Lines = linhas;
        ppMemo1->Lines = linhas;
        ppMemo2->Lines = linhas;
        // Both branches set the two captions, because a label keeps its text from the previous
        // letter of the run.
        pplblcontrato->Caption = QStringLiteral("CONTRATO DE TRANSPORTES");
        ppLabel278->Caption = QStringLiteral("RODOVIÁRIO DE BENS");
    } else {
        ppMemo3->Lines = {kAtencao, QStringLiteral("VALIDO PARA TROCA EM POSTOS DE COMBUSTÍVEIS"), QStringLiteral("EM ATÉ 10 DIAS DA EMISSÃO")};
        pplblcontrato->Caption = QStringLiteral("CARTA FRETE");
        ppMemo1->Lines = {kAtencao, QStringLiteral("NO PAGAMENTO DE ADIANTAMENTO CHECAR NOTA FISCAL,"), QStringLiteral("PLACA E DADOS DO MOTORISTA")};
        ppLabel278->Caption = QString();
        ppMemo2->Lines = {kAtencao, QStringLiteral("NÃO VALE PARA RECEBIMENTO DE FRETE")};
    }
    retirarCabecalhoCartaFrete();
}

// Asks for the parameter of this letter's emitter, again for each letter, since one run may mix
// emitters. Without a row set to 1 the header's visibility is left as it stands.
void TF_eDoc::retirarCabecalhoCartaFrete()
{
    TDataSet *carta = m_cartaFreteAtual ? m_cartaFreteAtual : Q_CartaFrete;
    auto q = edoc_sql::abre(this,
                            QStringLiteral("SELECT /*PRG#4205*/ p.retirar_cabecalho_carta_frete FROM novra_ven.Parametros p\n"
                                           " WHERE p.sequencial_transportadora = :sequencial_transportadora AND p.retirar_cabecalho_carta_frete = 1"),
                            {{QStringLiteral("sequencial_transportadora"), carta->FieldByName(QStringLiteral("EMITENTE_ID_ENTIDADE"))->Value()}});
    if (!q->IsEmpty() && q->Fields(0)->AsInteger() == 1)
        exibirCabecalhoCartaFrete();
}

// Despite its name this both shows and hides: the header appears if the letter has a CIOT
// registration and disappears if it has none. Visible is assigned either way, so a registered
// letter that follows an unregistered one gets its header back.
void TF_eDoc::exibirCabecalhoCartaFrete()
{
    TDataSet *carta = m_cartaFreteAtual ? m_cartaFreteAtual : Q_CartaFrete;
    const bool ciot = !campo(carta, "REGISTRO_CIOT").trimmed().isEmpty();
    // The header: the logos, the emitter's data and the copies' titles of the three copies.
    TReportBand *d = ppCartaFrete->Band(TBandType::rbDetail);
    for (TReportComponent *c : d->Components()) {
        // The watermarks are labels too, but their visibility belongs to the reprint control, and
        // the memos print with or without a header.
        if (c == pplblSemValor1 || c == pplblSemValor2 || c == pplblSemValor3 || c == ppMemo1 || c == ppMemo2 || c == ppMemo3 || c == ppLabel278)
            continue;
        if (qobject_cast<TReportImage *>(c))
            c->Visible = ciot;
        else if (auto *l = qobject_cast<TReportLabel *>(c)) {
            // Matching by caption reaches the same label in all three copies. It is exact and case
            // sensitive: the title MOTORISTA is covered, the driver's label "Motorista:" is not. A
            // caption changed in criaCartaFrete has to change here too, or it would stay on
            // letters that print without a header.
            static const QStringList cabecalho = {QStringLiteral("Emitente:"), QStringLiteral("CNPJ"), QStringLiteral("Inscr. Estadual"),
                                                  QStringLiteral("Endereço"), QStringLiteral("CEP"), QStringLiteral("ADIANTAMENTO DE FRETE"),
                                                  QStringLiteral("MOTORISTA"), QStringLiteral("RODOVIARIO DE BENS")};
            if (cabecalho.contains(l->Caption))
                c->Visible = ciot;
        } else if (auto *t = qobject_cast<TReportDBText *>(c)) {
            static const QStringList emitente = {QStringLiteral("EMITENTE_NOME"), QStringLiteral("EMITENTE_CNPJ"), QStringLiteral("EMITENTE_INSCRICAO"),
                                                 QStringLiteral("EMITENTE_LOGRADOURO_COMPLETO"), QStringLiteral("EMITENTE_CEP")};
            if (emitente.contains(t->DataField))
                c->Visible = ciot;
        }
    }
    // Hidden with or without a registration, unlike the rest of the header.
    pplblcontrato->Visible = false;
}

// Works on the rows the two queries still hold from the last print run and passes over a query
// that is not open. First prints are all sent to the package. A reprinted letter is sent only if
// no incoming invoice refers to it yet, so that printing again does not book it twice. An error
// from the package is not caught and stops the remaining letters.
void TF_eDoc::geraNotaEntradaCartaFrete()
{
    auto gera = [](const QVariant &id_cte) {
        auto q = NovaConsulta(QStringLiteral("BEGIN\n  NOVRA_FIS.PKG_CTE.gerar_nota_entrada_carta_frete(:id_cte);\nEND;"));
        q->ParamByName(QStringLiteral("id_cte"))->SetValue(id_cte);
        q->ExecSQL();
    };
    if (Q_CartaFrete->Active())
        for (Q_CartaFrete->First(); !Q_CartaFrete->Eof(); Q_CartaFrete->Next())
            gera(Q_CartaFrete->FieldByName(QStringLiteral("ID_CTE"))->Value());
    if (Q_CartaFreteImpressa->Active())
        for (Q_CartaFreteImpressa->First(); !Q_CartaFreteImpressa->Eof(); Q_CartaFreteImpressa->Next()) {
            const QVariant nota = BuscaValor(QStringLiteral("NOVRA_MAT.nota_entrada"), QStringLiteral("sequencial_nota_entrada"),
                                             QStringLiteral("sequencial_carta_frete"), QString(),
                                             Q_CartaFreteImpressa->FieldByName(QStringLiteral("SEQUENCIAL_CARTA_FRETE"))->Value());
            if (nota.isNull())
                gera(Q_CartaFreteImpressa->FieldByName(QStringLiteral("ID_CTE"))->Value());
        }
}
