// "Imprime" and "Preview" of the selected documents by kind: what the document manager can print
// it prints on a printer or renders as PDFs (downloaded, merged and printed or opened); the rest
// goes under NOVRA.CLAUSULA_IN key 5 (manual CT-e under 25) to the conference reports of the
// database.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_ImpressaoUtil.h"

#include "db/DatabaseError.h"
#include "framework/U_Preview.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "print/Report.h"
#include "sys/Application.h"
#include "vcl/Dialogs.h"

#include <QDateTime>
#include <QRegularExpression>

using namespace edoc_impressao;

namespace {

// A band of one line per row of `ds`, `top` millimetres into `pai`.
TReportBand *linhasDe(TReportBand *pai, TDataSet *ds, double top)
{
    // The band is a report nested in pai with a data set of its own, so its detail repeats for
    // each row of ds while pai prints once. It fetches nothing itself: ds has to be open on the
    // right parent key before pai prints, which is the job of the BeforePrint handlers.
    auto *sub = new TReportSubReport(pai);
    sub->Top = top;
    sub->Height = 5;
    sub->Report()->DataSet = ds;
    TReportBand *linha = sub->Report()->Band(TBandType::rbDetail);
    linha->Height = 5;
    return linha;
}

}  // namespace

// Builds things in order of need: the queries first, because the bands take their pointers as they
// are at that moment, then the four reports, then the other parts of the form, and the button
// handlers last. A query created after the report that uses it would leave that report with the
// old pointer.
void TF_eDoc::criaImpressao()
{
    // Skips the call when the NFS-e query is already there. The pointer must be set by this point,
    // since RelatorioNFSe and its bands are bound to it further down.
    if (!Q_DanfeConferenciaNFSe)
        criaConsultasRelatorioNFSe();
    // The notes are not passed as a parameter: the query picks up whatever ids stand under key 5
    // when it is opened. After new ids are inserted it has to be closed and opened again.
    // Relatorio breaks on ID_NOTA_FISCAL, so a change to the ORDER BY must keep the rows of one
    // note together.
    Q_DanfeConferencia = consulta(this, "Q_DanfeConferencia",
                                  QStringLiteral("SELECT /*PRG#4110*/ NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO, NF.SERIE, NF.SITUACAO, V.NATOP, V.DEST_NOME,\n"
                                                 "       V.DEST_MUNICIPIO, V.VPROD, V.VNF, V.INFCPL\n"
                                                 "  FROM NOVRA_NFE.VW_NFE2 V\n"
                                                 "  JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = V.ID_NOTA\n"
                                                 " WHERE V.ID_NOTA IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 5)\n"
                                                 " ORDER BY NF.SERIE, NF.NUMERO_DOCUMENTO"));
    // One query feeds both CT-e reports. With :manual at 1 it takes the ids under key 25, with any
    // other value those under key 5. The LEFT JOINs keep a CT-e in the report when its issuer,
    // sender or recipient is missing. The aliases matter: the bands and
    // Q_DacteConferenciaAfterOpen look the columns up by these names.
    Q_DacteConferencia = consulta(
        this, "Q_DacteConferencia",
        QStringLiteral("SELECT /*PRG#4122*/ C.ID_CTE, C.NUMERO_CTE NUMERO_DOCUMENTO, C.SERIE, C.SITUACAO, C.CHAVE_ACESSO, C.DATA_EMISSAO,\n"
                       "       C.NATUREZA_OPERACAO, C.CFOP, C.XMUN_INICIO, C.UF_INICIO, C.XMUN_FIM, C.UF_FIM, C.PRODUTO_PREDOMINANTE,\n"
                       "       EM.NOME EMITENTE, RE.NOME REMETENTE, DE.NOME DESTINATARIO,\n"
                       "       C.ICMS_BASE ICMS_BASE_CALCULO, C.ICMS_ALIQUOTA, C.ICMS_REDUCAO_BASE ICMS_ALIQUOTA_REDUCAO, C.ICMS_VALOR,\n"
                       "       C.VALOR_CARGA VALOR_TOTAL_CARGA, C.VALOR_RECEBER VALOR_PRESTACAO_SERV_RECEBER, C.VALOR_TOTAL VALOR_PREST_SERVICO_TOTAL\n"
                       "  FROM NOVRA_FIS.CTE C\n"
                       "  LEFT JOIN NOVRA_VEN.ENTIDADE EM ON EM.ID_ENTIDADE = C.EMITENTE_ID_ENTIDADE\n"
                       "  LEFT JOIN NOVRA_VEN.ENTIDADE RE ON RE.ID_ENTIDADE = C.REMETENTE_ID_ENTIDADE\n"
                       "  LEFT JOIN NOVRA_VEN.ENTIDADE DE ON DE.ID_ENTIDADE = C.DESTINATARIO_ID_ENTIDADE\n"
                       " WHERE C.ID_CTE IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = CASE WHEN :manual = 1 THEN 25 ELSE 5 END)\n"
                       " ORDER BY C.NUMERO_CTE"));
    Q_DacteConferencia->AddField(QStringLiteral("DATA_EMISSAO"), TFieldType::DateTime);
    // The number formats are applied at each opening, once the fields of the result can be looked
    // up.
    Q_DacteConferencia->AfterOpen = [this](TDataSet *ds) { Q_DacteConferenciaAfterOpen(ds); };
    // In the 44-digit NF-e access key the note number takes positions 26 to 34, hence SUBSTR(...,
    // 26, 9): the digits 000001234 there print as "NF 000001234". NVL keeps a blank for a missing
    // part, so a document without series and with number 123 gives " /123" in DESC_NF.
    Q_DocDacte = consulta(this, "Q_DocDacte",
                          QStringLiteral("SELECT /*PRG#4122*/ D.ID_CTE_DOCUMENTO, D.CHAVE_ACESSO NFE_CHAVE_ACESSO,\n"
                                         "       CASE WHEN D.CHAVE_ACESSO IS NOT NULL THEN 'CHAVE: ' || D.CHAVE_ACESSO || ' NF ' || SUBSTR(D.CHAVE_ACESSO, 26, 9) END DESC_DOC_NFE,\n"
                                         "       CASE WHEN D.CHAVE_ACESSO IS NOT NULL THEN 'NFe' ELSE 'NF' END TP_DOC,\n"
                                         "       NOVRA.SO_NUMERO(R.CNPJ_CPF) RETIRADA_CNPJ, NVL(D.SERIE, ' ') || '/' || NVL(D.NUMERO, ' ') DESC_NF\n"
                                         "  FROM NOVRA_FIS.CTE_DOCUMENTO D\n"
                                         "  LEFT JOIN NOVRA_VEN.ENTIDADE R ON R.ID_ENTIDADE = D.RETIRADA_ID_ENTIDADE\n"
                                         " WHERE D.ID_CTE = :ID_CTE\n"
                                         " ORDER BY D.ID_CTE_DOCUMENTO"));
    // The components with their values, then the tariff over the weight and volume lines (the
    // weight in thousands).
    Q_ServicoDacte = consulta(this, "Q_ServicoDacte",
                              QStringLiteral("SELECT /*PRG#4122*/ M.DESCRICAO, S.VALOR, S.ID_CTE_SERVICO_COMPONENTE ORDEM\n"
                                             "  FROM NOVRA_FIS.CTE_SERVICO_COMPONENTE S\n"
                                             "  JOIN NOVRA_FIS.CTE_COMPONENTE_TRANSPORTE T ON T.ID_CTE_COMPONENTE_TRANSPORTE = S.ID_CTE_COMPONENTE_TRANSPORTE\n"
                                             "  LEFT JOIN NOVRA_MAT.MATERIAL M ON M.ID_MATERIAL = T.ID_MATERIAL\n"
                                             " WHERE S.ID_CTE = :ID_CTE\n"
                                             "UNION ALL\n"
                                             "SELECT 'TARIFA' DESCRICAO,\n"
                                             "       ROUND(SUM(C.VALOR_TOTAL / CASE WHEN G.CODIGO_UNIDADE = '01' THEN G.QUANTIDADE / 1000 ELSE G.QUANTIDADE END), 2) VALOR,\n"
                                             "       999999999 ORDEM\n"
                                             "  FROM NOVRA_FIS.CTE_CARGA G\n"
                                             "  JOIN NOVRA_FIS.CTE C ON C.ID_CTE = G.ID_CTE\n"
                                             " WHERE G.ID_CTE = :ID_CTE AND G.CODIGO_UNIDADE IN ('01', '02') AND NVL(G.QUANTIDADE, 0) > 0\n"
                                             " ORDER BY 3"));
    // The GROUP BY lists every selected column, so a vehicle recorded twice with the same data
    // comes out once. Sorting uses the raw code in V.TIPO_RODADO and not the text alias:
    // descending order puts '00', the trailer, after the vehicles with codes '01' to '06'.
    Q_DacteTransportador = consulta(
        this, "Q_DacteTransportador",
        QStringLiteral("SELECT /*PRG#4207*/ V.ID_CTE, CASE WHEN V.TIPO_RODADO = '00' THEN 'Reboque' ELSE 'Tração' END TIPO_VEICULO,\n"
                       "       CASE V.TIPO_RODADO WHEN '00' THEN 'Não Aplicável' WHEN '01' THEN 'Truck' WHEN '02' THEN 'Toco' WHEN '03' THEN 'Cavalo Mecânico'\n"
                       "            WHEN '04' THEN 'VAN' WHEN '05' THEN 'Utilitário' WHEN '06' THEN 'Outros' END TIPO_RODADO,\n"
                       "       V.PLACA PLACA_VEICULO, V.UF, V.PROPRIETARIO_RNTRC RNTRC_PROPRIETARIO\n"
                       "  FROM NOVRA_FIS.CTE_VEICULO V\n"
                       " WHERE V.ID_CTE = :ID_CTE\n"
                       " GROUP BY V.ID_CTE, V.TIPO_RODADO, V.PLACA, V.UF, V.PROPRIETARIO_RNTRC\n"
                       " ORDER BY V.ID_CTE, V.TIPO_RODADO DESC, V.PLACA, V.UF, V.PROPRIETARIO_RNTRC"));

    // NF-e conference: the title words, one block per note with its items and instalments.
    Relatorio = new TCustomReport(this);
    Relatorio->SetName(QStringLiteral("Relatorio"));
    Relatorio->DataSet = Q_DanfeConferencia;
    {
        TReportBand *titulo = Relatorio->Band(TBandType::rbTitle);
        titulo->Height = 18;
        // The image is kept in a member because the picture is loaded only when printing starts,
        // in RelatorioBeforePrint.
        ppImageRelatorio = logo(titulo);
        // The title is split into three labels so that the same report can serve two purposes:
        // previewNFe and imprimeFacade rewrite the captions to read either "Documento para
        // Conferência" or "Documento Cancelado" before they run it.
        lblTitulo1 = rotulo(titulo, 40, 2, 40, QStringLiteral("Documento"), true);
        lblTitulo2 = rotulo(titulo, 82, 2, 20, QStringLiteral("para"), true);
        lblTitulo3 = rotulo(titulo, 104, 2, 60, QStringLiteral("Conferência"), true);
        // A change of ID_NOTA_FISCAL starts a new group, and NewPage puts each note on a sheet of
        // its own.
        TReportGroup *g = Relatorio->AddGroup(QStringLiteral("ID_NOTA_FISCAL"));
        g->NewPage = true;
        g->Header()->Height = 18;
        rotulo(g->Header(), 0, 0, 20, QStringLiteral("Nota:"));
        texto(g->Header(), Q_DanfeConferencia, QStringLiteral("NUMERO_DOCUMENTO"), 22, 0, 30);
        texto(g->Header(), Q_DanfeConferencia, QStringLiteral("DEST_NOME"), 55, 0, 100);
        texto(g->Header(), Q_DanfeConferencia, QStringLiteral("NATOP"), 0, 6, 120);
        // The note's instalments: number, value and due date.
        TReportBand *fatura = linhasDe(g->Header(), Q_DanfeConferenciaFatura, 12);
        texto(fatura, Q_DanfeConferenciaFatura, QStringLiteral("NDUP"), 0, 0, 30);
        texto(fatura, Q_DanfeConferenciaFatura, QStringLiteral("VDUP"), 32, 0, 30, QStringLiteral("#,0.00"));
        texto(fatura, Q_DanfeConferenciaFatura, QStringLiteral("DVENC"), 65, 0, 30);
        // The instalment lines sit inside this header, so their query has to be moved to the
        // current note before the header prints. The item lines get the same treatment from the
        // handler of the detail band.
        g->Header()->BeforePrint = [this](TReportBand *, bool &) { ppGroupHeaderBand2BeforePrint(); };
        TReportBand *detalhe = Relatorio->Band(TBandType::rbDetail);
        detalhe->Height = 12;
        rotulo(detalhe, 0, 0, 30, QStringLiteral("Valor Total:"));
        texto(detalhe, Q_DanfeConferencia, QStringLiteral("VNF"), 32, 0, 40);
        // The item lines start 6 mm down and are 5 mm high, so they end at 11 mm and fit in the 12
        // mm detail below the total. Moving them or raising the line height means raising the band
        // as well.
        TReportBand *item = linhasDe(detalhe, Q_DanfeConferenciaItem, 6);
        texto(item, Q_DanfeConferenciaItem, QStringLiteral("CODIGO_PRODUTO"), 0, 0, 20);
        texto(item, Q_DanfeConferenciaItem, QStringLiteral("DESCRICAO"), 22, 0, 90);
        texto(item, Q_DanfeConferenciaItem, QStringLiteral("QUANTIDADE"), 115, 0, 25);
        texto(item, Q_DanfeConferenciaItem, QStringLiteral("VALOR_TOTAL"), 145, 0, 30);
        detalhe->BeforePrint = [this](TReportBand *, bool &) { ppDetailBand2BeforePrint(); };
        Relatorio->BeforePrint = [this](TCustomReport *) { RelatorioBeforePrint(); };
    }
    // NFS-e conference, over the notes of key 5: one page per note, the issuer and the city
    // hall's title above, the taker and the note's invoices, then its services.
    RelatorioNFSe = new TCustomReport(this);
    RelatorioNFSe->SetName(QStringLiteral("RelatorioNFSe"));
    RelatorioNFSe->DataSet = Q_DanfeConferenciaNFSe;
    {
        TQuery *n = Q_DanfeConferenciaNFSe;
        // The page header reads the current row of the note query. This works because the group
        // below starts a page for each note, so the header shows the note printed under it.
        TReportBand *cabecalho = RelatorioNFSe->Band(TBandType::rbPageHeader);
        cabecalho->Height = 44;
        ppImageNFSe = logo(cabecalho);
        texto(cabecalho, n, QStringLiteral("EMIT_RAZAO_SOCIAL"), 40, 0, 150);
        texto(cabecalho, n, QStringLiteral("EMIT_CNPJ"), 40, 5, 60);
        texto(cabecalho, n, QStringLiteral("EMIT_INSCRICAO_MUNICIPAL"), 105, 5, 60);
        texto(cabecalho, n, QStringLiteral("EMIT_ENDERECO"), 40, 10, 150);
        texto(cabecalho, n, QStringLiteral("EMIT_CEP"), 40, 15, 40);
        rotulo(cabecalho, 0, 22, 190, QStringLiteral("PREFEITURA MUNICIPAL DE TARMINDO - Nota Fiscal de Serviços Eletrônicos - NFS-e"), true);
        rotulo(cabecalho, 0, 30, 30, QStringLiteral("Número RPS:"));
        texto(cabecalho, n, QStringLiteral("NUMERO_DOCUMENTO"), 30, 30, 30);
        rotulo(cabecalho, 65, 30, 40, QStringLiteral("Número Nota Fiscal:"));
        texto(cabecalho, n, QStringLiteral("NUMERO_DOCUMENTO"), 105, 30, 30);
        rotulo(cabecalho, 140, 30, 25, QStringLiteral("Data Emissão:"));
        texto(cabecalho, n, QStringLiteral("DATA_EMISSAO"), 165, 30, 25, QStringLiteral("dd/mm/yyyy"));
        rotulo(cabecalho, 0, 36, 15, QStringLiteral("Chave:"));
        texto(cabecalho, n, QStringLiteral("CHAVE_ACESSO"), 15, 36, 175);
        TReportGroup *g = RelatorioNFSe->AddGroup(QStringLiteral("ID_NOTA_FISCAL"));
        g->NewPage = true;
        TReportBand *tomador = g->Header();
        tomador->Height = 26;
        rotulo(tomador, 0, 0, 60, QStringLiteral("Tomador de Serviços"), true);
        texto(tomador, n, QStringLiteral("NOME_DEST"), 0, 5, 120);
        texto(tomador, n, QStringLiteral("CNPJ_CPF_DEST"), 125, 5, 65);
        texto(tomador, n, QStringLiteral("ENDERECO_DEST"), 0, 10, 120);
        texto(tomador, n, QStringLiteral("BAIRRO_DEST"), 125, 10, 65);
        texto(tomador, n, QStringLiteral("MUNICIPIO_UF_DEST"), 0, 15, 120);
        texto(tomador, n, QStringLiteral("CEP_DEST"), 125, 15, 65);
        // The same construction as linhasDe, written out: a nested report with its own data set,
        // 20 mm down in a 26 mm band. Its query must already be on the current note when the band
        // prints.
        auto *faturas = new TReportSubReport(tomador);
        faturas->Top = 20;
        faturas->Height = 5;
        faturas->Report()->DataSet = Q_DanfeConferenciaFatura;
        TReportBand *fatura = faturas->Report()->Band(TBandType::rbDetail);
        fatura->Height = 5;
        texto(fatura, Q_DanfeConferenciaFatura, QStringLiteral("NDUP"), 0, 0, 40);
        texto(fatura, Q_DanfeConferenciaFatura, QStringLiteral("VDUP"), 45, 0, 40);
        // Both conference reports read the same instalment query but under different column names
        // for the due date: DVENC in Relatorio, DATA_VENCIMENTO here. Renaming one column in that
        // query touches only one of the two reports, so check both.
        texto(fatura, Q_DanfeConferenciaFatura, QStringLiteral("DATA_VENCIMENTO"), 90, 0, 30, QStringLiteral("dd/mm/yyyy"));
        tomador->BeforePrint = [this](TReportBand *, bool &) { ppGroupHeaderBand9BeforePrint(nullptr); };
        TReportBand *detalhe = RelatorioNFSe->Band(TBandType::rbDetail);
        detalhe->Height = 12;
        rotulo(detalhe, 0, 0, 100, QStringLiteral("Discriminação dos Serviços"), true);
        rotulo(detalhe, 105, 0, 20, QStringLiteral("Qtd"), true);
        rotulo(detalhe, 127, 0, 12, QStringLiteral("Un"), true);
        rotulo(detalhe, 141, 0, 24, QStringLiteral("Valor"), true);
        rotulo(detalhe, 167, 0, 23, QStringLiteral("Valor Total"), true);
        auto *servicos = new TReportSubReport(detalhe);
        servicos->Top = 6;
        servicos->Height = 5;
        servicos->Report()->DataSet = Q_DanfeConferenciaItem;
        TReportBand *servico = servicos->Report()->Band(TBandType::rbDetail);
        servico->Height = 5;
        texto(servico, Q_DanfeConferenciaItem, QStringLiteral("DESCRICAO"), 0, 0, 100);
        // The quantity shows up to four decimals and drops trailing zeros, so 2.5 keeps one
        // decimal. The unit price below has at least two and at most ten: 12.5 prints with two
        // decimals, 0.12345 with all five.
        texto(servico, Q_DanfeConferenciaItem, QStringLiteral("QUANTIDADE_ITEM"), 105, 0, 20, QStringLiteral("#,0.####"));
        texto(servico, Q_DanfeConferenciaItem, QStringLiteral("UNIDADE_ITEM"), 127, 0, 12);
        texto(servico, Q_DanfeConferenciaItem, QStringLiteral("VALOR_UNITARIO_ITEM"), 141, 0, 24, QStringLiteral("#,0.00########"));
        texto(servico, Q_DanfeConferenciaItem, QStringLiteral("VALOR_TOTAL_ITEM"), 167, 0, 23, QStringLiteral("#,0.00"));
        detalhe->BeforePrint = [this](TReportBand *, bool &) { ppDetailBand19BeforePrint(nullptr); };
        // The totals come from the note's own row and are not summed from the service lines, so
        // the footer shows the recorded values even if the lines add up to something else.
        TReportBand *resumo = g->Footer();
        resumo->Height = 12;
        rotulo(resumo, 105, 0, 35, QStringLiteral("Valor Total"), true);
        texto(resumo, n, QStringLiteral("VALOR_TOTAL"), 141, 0, 49, QStringLiteral("#,0.00"));
        rotulo(resumo, 105, 6, 50, QStringLiteral("Valor Aprox. Tributos: R$"));
        texto(resumo, n, QStringLiteral("VALOR_APROX_TRIBUTOS"), 155, 6, 35, QStringLiteral("#,0.00"));
        RelatorioNFSe->BeforePrint = [this](TCustomReport *) { carregaLogo(ppImageNFSe); };
    }
    // DACTE conference (normal CT-e) and the manual CT-e report: the same query and bands.
    auto dacte = [this](const char *nome, const QString &titulo, TReportLabel *&pagina, TReportImage *&imagem) {
        // Called once per report. The references pagina and imagem are outputs bound to members of
        // the form, so each report leaves its own page label and logo there.
        // ppHeaderBand1BeforePrint later tells the two reports apart by comparing that label, so
        // the two calls must not be given the same members.
        auto *r = new TCustomReport(this);
        r->SetName(QString::fromLatin1(nome));
        r->DataSet = Q_DacteConferencia;
        TReportBand *cabecalho = r->Band(TBandType::rbPageHeader);
        cabecalho->Height = 14;
        imagem = logo(cabecalho);
        rotulo(cabecalho, 40, 0, 100, titulo, true);
        pagina = rotulo(cabecalho, 160, 0, 30);
        texto(cabecalho, Q_DacteConferencia, QStringLiteral("EMITENTE"), 40, 6, 120);
        // Since pagina is a reference parameter bound to a member of the form, this capture
        // reaches the member itself, which outlives the call. Passing a local pointer variable of
        // a caller instead would leave the handler with a dangling reference.
        cabecalho->BeforePrint = [this, &pagina](TReportBand *, bool &) { ppHeaderBand1BeforePrint(pagina); };
        TReportGroup *g = r->AddGroup(QStringLiteral("ID_CTE"));
        // Each CT-e starts a page, so the page header, which reads the current row, belongs to the
        // CT-e below it.
        g->NewPage = true;
        g->Header()->Height = 6;
        texto(g->Header(), Q_DacteConferencia, QStringLiteral("NUMERO_DOCUMENTO"), 0, 0, 30);
        texto(g->Header(), Q_DacteConferencia, QStringLiteral("REMETENTE"), 32, 0, 80);
        texto(g->Header(), Q_DacteConferencia, QStringLiteral("DESTINATARIO"), 115, 0, 75);
        TReportBand *detalhe = r->Band(TBandType::rbDetail);
        detalhe->Height = 18;
        texto(detalhe, Q_DacteConferencia, QStringLiteral("VALOR_PREST_SERVICO_TOTAL"), 0, 0, 40);
        texto(detalhe, Q_DacteConferencia, QStringLiteral("VALOR_TOTAL_CARGA"), 45, 0, 40);
        TReportBand *doc = linhasDe(detalhe, Q_DocDacte, 6);
        TReportDBText *chave = texto(doc, Q_DocDacte, QStringLiteral("DESC_DOC_NFE"), 0, 0, 150);
        TReportDBText *nf = texto(doc, Q_DocDacte, QStringLiteral("DESC_NF"), 0, 0, 40);
        TReportDBText *cnpj = texto(doc, Q_DocDacte, QStringLiteral("RETIRADA_CNPJ"), 45, 0, 40);
        // A document without an NF-e key shows its series and number and the pick-up CNPJ.
        doc->BeforePrint = [this, chave, nf, cnpj](TReportBand *, bool &) {
            // DESC_DOC_NFE and DESC_NF both start at the left edge of the line, so exactly one of
            // them may be visible. The flags are set again for every row because documents with
            // and without a key can follow each other in the same CT-e.
            const bool semChave = Q_DocDacte->FieldByName(QStringLiteral("NFE_CHAVE_ACESSO"))->IsNull();
            nf->Visible = semChave;
            cnpj->Visible = semChave;
            chave->Visible = !semChave;
        };
        // The detail holds two stacked lists: documents from 6 to 11 mm and service values from 12
        // to 17 mm, inside 18 mm. The two positions and the band height have to change together.
        TReportBand *s = linhasDe(detalhe, Q_ServicoDacte, 12);
        texto(s, Q_ServicoDacte, QStringLiteral("DESCRICAO"), 0, 0, 80);
        texto(s, Q_ServicoDacte, QStringLiteral("VALOR"), 85, 0, 30, QStringLiteral("#,0.00"));
        detalhe->BeforePrint = [this](TReportBand *, bool &) { ppDetailBand4BeforePrint(); };
        return r;
    };
    // Both reports stay bound to Q_DacteConferencia, and only its manual parameter decides which
    // CT-e it delivers. They therefore cannot run at the same time; previewCTe reopens the query
    // before each one.
    DacteConferencia = dacte("DacteConferencia", QStringLiteral("DACTE - Documento para Conferência"), lblPaginaDacte, ppImage2);
    ppRCT = dacte("ppRCT", QStringLiteral("CT - Conhecimento de Transporte"), lblPaginaRCT, ppImage4);

    criaDocumentos();
    criaCartaFrete();
    criaAbastecimento();
    criaComprovantes();
    criaAbas();

    // The print and preview handlers drop the sender: the facades find the kind of document from
    // the active tab, not from the button.
    btnImprime->OnClick = [this](QObject *) { imprimeFacade(); };
    btnPreview->OnClick = [this](QObject *) { previewFacade(); };
    btnExportaXml->OnClick = [this](QObject *) { exportarXmlFacade(); };
    btnReenviaEmail->OnClick = [this](QObject *) { reenviarEmailFacade(); };
    btnInutiliza->OnClick = [this](QObject *) { inutilizarFacade(); };
    btnDocumentos->OnClick = [this](QObject *s) { btnDocumentosClick(s); };
    btnTermoCompromisso->OnClick = [this](QObject *s) { btnTermoCompromissoClick(s); };
    btnComprovantes->OnClick = [this](QObject *s) { btnComprovanteClick(s); };
    btnCertificados->OnClick = [this](QObject *s) { BtnCertificadosClick(s); };
}

// --- Report events ------------------------------------------------------------------------------

void TF_eDoc::RelatorioBeforePrint() { carregaLogo(ppImageRelatorio); }

// Puts the item query on the note about to be printed, so the nested lines of the detail belong to
// it. Without this step they would still show the items of the note before.
void TF_eDoc::ppDetailBand2BeforePrint()
{
    // The parameter takes effect only on a new opening, so the query is closed first, then given
    // the id, then opened.
    Q_DanfeConferenciaItem->Close();
    Q_DanfeConferenciaItem->ParamByName(QStringLiteral("id_nota_fiscal"))->SetValue(Q_DanfeConferencia->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
    Q_DanfeConferenciaItem->Open();
}

// The counterpart of ppDetailBand2BeforePrint for the instalments. It hangs on the group header
// because that is where their lines are printed, ahead of the detail.
void TF_eDoc::ppGroupHeaderBand2BeforePrint()
{
    Q_DanfeConferenciaFatura->Close();
    Q_DanfeConferenciaFatura->ParamByName(QStringLiteral("id_nota_fiscal"))->SetValue(Q_DanfeConferencia->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
    Q_DanfeConferenciaFatura->Open();
}

// Shared by both CT-e reports. The label passed in is also the key to which report is running, and
// it decides which logo image is filled: ppImage4 for lblPaginaRCT, ppImage2 otherwise.
void TF_eDoc::ppHeaderBand1BeforePrint(TReportLabel *pagina)
{
    carregaLogo(pagina == lblPaginaRCT ? ppImage4 : ppImage2);
    // Both nested lists are put on the CT-e of the current row as soon as the page begins.
    // ppDetailBand4BeforePrint checks them again before their lines print.
    for (TQuery *q : {Q_DocDacte, Q_ServicoDacte}) {
        q->Close();
        q->ParamByName(QStringLiteral("ID_CTE"))->SetValue(Q_DacteConferencia->FieldByName(QStringLiteral("ID_CTE"))->Value());
        q->Open();
    }
    // The count runs over the headers printed since previewCTe last set it to zero, across both
    // reports, so the third header shows "1/3".
    ++m_contadorDacte;
    if (pagina)
        pagina->Caption = QStringLiteral("1/") + QString::number(m_contadorDacte);
}

// Runs before each CT-e detail and brings the dependent queries onto the row being printed.
void TF_eDoc::ppDetailBand4BeforePrint()
{
    Q_DacteTransportador->Close();
    Q_DacteTransportador->ParamByName(QStringLiteral("ID_CTE"))->SetValue(Q_DacteConferencia->FieldByName(QStringLiteral("ID_CTE"))->Value());
    Q_DacteTransportador->Open();
    // The header of a sheet reads the CT-e the detail is on.
    for (TQuery *q : {Q_DocDacte, Q_ServicoDacte})
        if (q->ParamByName(QStringLiteral("ID_CTE"))->Value() != Q_DacteConferencia->FieldByName(QStringLiteral("ID_CTE"))->Value()) {
            // Reopening happens only on a mismatch, which saves a round trip when the page header
            // has already done the work. With the parameter at 10 and the current row on CT-e 11
            // both lists are fetched again; with both at 11 they are left as they are.
            q->Close();
            q->ParamByName(QStringLiteral("ID_CTE"))->SetValue(Q_DacteConferencia->FieldByName(QStringLiteral("ID_CTE"))->Value());
            q->Open();
        }
}

void TF_eDoc::Q_DacteConferenciaAfterOpen(TDataSet *dataSet)
{
    // The lookup uses FindField and a null test because not every listed column has to be in the
    // result: CTESUB_VALOR_DOCUMENTO, for one, is not selected by Q_DacteConferencia and is simply
    // passed over. A FieldByName here would raise an error instead.
    for (const char *c : {"ICMS_BASE_CALCULO", "ICMS_ALIQUOTA", "ICMS_ALIQUOTA_REDUCAO", "ICMS_VALOR", "VALOR_TOTAL_CARGA", "CTESUB_VALOR_DOCUMENTO",
                          "VALOR_PRESTACAO_SERV_RECEBER", "VALOR_PREST_SERVICO_TOTAL"})
        if (TField *f = dataSet->FindField(QString::fromLatin1(c)))
            f->DisplayFormat = QStringLiteral("#,0.00");
}

// --- Service requests -----------------------------------------------------------------------------

void TF_eDoc::configurarUnidadeTributada()
{
    // Decides whether the service prints the taxable unit, from the items of the notes held under
    // key 1. That list has to be in place before the call, and both callers run it after
    // selecionarNFe and before their first print request.
    TQuery q(this);
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // One differing item is enough to switch the mode for the whole batch. NVL matters for an item
    // without a commercial unit: NULL <> 'KG' is not true in SQL and the row would be lost,
    // whereas ' ' <> 'KG' counts it. Items without a taxable unit are left out.
    q.SQL.SetText(QStringLiteral("SELECT /*PRG#4238*/ COUNT(*) QTDE FROM NOVRA_NFE.ITEM_NOTA I\n"
                                 " WHERE I.ID_NOTA_FISCAL IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1)\n"
                                 "   AND I.UNIDADE_TRIBUTAVEL IS NOT NULL AND NVL(I.UNIDADE, ' ') <> I.UNIDADE_TRIBUTAVEL"));
    q.Open();
    // One installation, recognised by name, gets the mode switched on whatever the count says.
    const bool diferente = q.Fields(0)->AsInteger() > 0 || NomeInstalacao() == QLatin1String("TLWBEEF");
    // The request is sent in both cases, with 1 or 0. An exception from here is outside the
    // per-document handling of the callers, so it ends their service part before any document is
    // requested.
    validaException(managerGet(QStringLiteral("nfe/modo?ImprimirUnidadeTributada=") + (diferente ? QStringLiteral("1") : QStringLiteral("0"))));
}

namespace {

// The printer of the user's preference: the list holds the company's printers only once the
// preference is loaded, so every entry, the first included, names a printer.
QString impressoraEscolhida(const TF_eDoc *f)
{
    // An empty result means that no printer is named in the request. That happens when the
    // preference is off, when the list has no current entry (index below 0), or when the entry
    // chosen is the default one tested below.
    if (!f->CheckUtilizaImpressaoEdoc->Checked() || f->ComboBoxImpressoras->currentIndex() < 0)
        return QString();
    const QString nome = f->ComboBoxImpressoras->currentText().trimmed();
    return nome == QStringLiteral("Impressora Padrão eDoc") ? QString() : nome;
}

// Collects the outcome of one batch: the loops of imprimeFacade fill it and avisoImpressao reads
// it once at the end. A document that was refused goes into naoImpressos, one whose request raised
// an error goes into falhas, and the two lists lead to different messages.
struct Impressao {
    QStringList naoImpressos;  // not printable: named in the warning
    QStringList falhas;        // the service failed: named in red in the log
    // One successful document is enough to set it, and later refusals or failures do not take it
    // back.
    bool impresso = false;
};

// The messages after a print, the same for every kind. A document the service failed on was
// named in the log and keeps the "all printed" message away.
void avisoImpressao(TF_eDoc *f, const Impressao &r)
{
    // Built ahead because two of the branches below use it. Refused documents 12 and 15 are named
    // as "12, 15".
    const QString aviso = QStringLiteral("Os Documentos ") + r.naoImpressos.join(QStringLiteral(", ")) +
                          QStringLiteral(" não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!");
    // Four outcomes: all printed gives the information box; printed with failures gives no box, as
    // the log has already named them; printed with refusals gives the warning plus a line about
    // the others; nothing printed and only failures again gives no box.
    if (r.impresso && r.naoImpressos.isEmpty()) {
        if (r.falhas.isEmpty())
            MessageBox(QStringLiteral("Documentos impressos na impressora padrão!"), f->Caption(), MB_OK | MB_ICONINFORMATION);
    } else if (r.impresso) {
        MessageBox(aviso + QStringLiteral("\rOS outros Documentos Selecionados foram impressos!"), f->Caption(), MB_OK | MB_ICONWARNING);
    } else if (!r.naoImpressos.isEmpty() || r.falhas.isEmpty()) {
        MessageBox(aviso, f->Caption(), MB_OK | MB_ICONWARNING);
    }
}

}  // namespace

// The active tab chooses the path. MDF-e and CT-e are sent one by one to the service, reported and
// left with a return. The remaining tabs share the last part, where a note may be printed by the
// service, fetched as a PDF for one merged print, or left to Relatorio through key 5.
void TF_eDoc::imprimeFacade()
{
    Impressao r;
    // Chosen and encoded once for the batch, so the requests below append it as it is. Encoding it
    // again there would corrupt names with spaces or other special characters.
    const QString impressora = CodificaURL(impressoraEscolhida(this));
    // The user has already seen the message, so the exception only has to stop the work: EAbort is
    // the silent one. On the MDF-e and CT-e tabs it leaves the method; on the others the outer
    // catch turns it into a plain return.
    auto semSelecao = [this](TQuery *q) {
        if (q->IsEmpty()) {
            MessageBox(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), Caption(), MB_OK | MB_ICONWARNING);
            throw EAbort();
        }
    };
    // The destructor enables the buttons again on every way out: the early returns, an abort or an
    // error. It is declared before the first habilitarBotoes(false, false), so no path can leave
    // them disabled.
    struct Reabilita {
        TF_eDoc *f;
        ~Reabilita() { f->habilitarBotoes(true, false); }
    } reabilita{this};

    if (abaMDFeAtiva()) {
        habilitarBotoes(false, false);
        TQuery *sel = selecionarMDFe();
        semSelecao(sel);
        for (sel->First(); !sel->Eof(); sel->Next()) {
            const QString s = campo(sel, "SITUACAO_MDFE");
            // Situations E, A and C can be printed, and so can any manifest whose FORMA_EMISSAO is
            // not 1, whatever its situation. Only one with form 1 and another situation ends up in
            // naoImpressos.
            if (s == QLatin1String("E") || s == QLatin1String("A") || s == QLatin1String("C") || sel->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() != 1) {
                // There is no try per document here: an error leaves the method, so the remaining
                // manifests are not sent and no summary is shown. The note tabs below work
                // differently and carry on with the next document.
                validaException(managerGet(QStringLiteral("mdfe/imprime?ChaveNota=") + CodificaURL(campo(sel, "CHAVE_ACESSO")) + QStringLiteral("&Impressora=") +
                                           impressora + QStringLiteral("&ModoImpressao=Impressora&quantidade=1&Url=0")));
                r.impresso = true;
            } else {
                r.naoImpressos << campo(sel, "NUMERO_MDFE");
            }
        }
        avisoImpressao(this, r);
        return;
    }
    if (abaCTeAtiva()) {
        habilitarBotoes(false, false);
        TQuery *sel = selecionarCTe();
        semSelecao(sel);
        for (sel->First(); !sel->Eof(); sel->Next()) {
            const QString s = campo(sel, "SITUACAO");
            // The same rule as for the manifest without situation E: a CT-e in E with form 1 is
            // refused, while one with any other form is printed.
            if (s == QLatin1String("A") || s == QLatin1String("C") || sel->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() != 1) {
                // The CT-e always goes to the service's own printer: the request names none.
                validaException(managerGet(QStringLiteral("cte/imprime?ChaveNota=") + CodificaURL(campo(sel, "CHAVE_ACESSO")) +
                                           QStringLiteral("&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1")));
                r.impresso = true;
            } else {
                r.naoImpressos << campo(sel, "NUMERO_DOCUMENTO");
            }
        }
        avisoImpressao(this, r);
        return;
    }

    // NF-e, load-list, purchase-order and NFS-e tabs.
    LimpaClausulaIn(5);
    habilitarBotoes(false, false);
    const bool nfse = abaNFSeAtiva();
    // Declared outside the try because the selection is read once more after it. It can still be
    // null there if selecionarNFe raised an error, hence the test on sel further down.
    TQuery *sel = nullptr;
    try {
        sel = selecionarNFe();
        semSelecao(sel);
        // Has to come before the requests in the loop, which depend on the mode set here, and
        // after the selection has been made.
        configurarUnidadeTributada();
        sel->First();
        // The flag of the first row holds for the whole batch: either every printable note goes
        // through the PDF branch or none does.
        const bool pdf = sel->FieldByName(QStringLiteral("IMPRIME_DOCUMENTO_PDF"))->AsInteger() != 0;
        QStringList arquivos;
        for (sel->First(); !sel->Eof(); sel->Next()) {
            const QString numero = campo(sel, "NUMERO_DOCUMENTO");
            const QString situacao = campo(sel, "SITUACAO");
            // Unlike the CT-e and MDF-e, a cancelled note does not qualify by its situation. 'A'
            // with form 1 is printable, 'C' with form 1 is not, and 'C' with any other form is,
            // because the form alone suffices.
            const bool imprimivel = situacao == QLatin1String("A") || sel->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() != 1;
            // Each note has its own try, so an error is logged and counted for that note and the
            // loop goes on with the next.
            try {
                if (pdf) {
                    if (!imprimivel) {
                        InsereClausulaIn(5, sel->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
                        continue;
                    }
                    const QString chave = campo(sel, "CHAVE_ACESSO").trimmed();
                    QString resposta;
                    QString arquivo;
                    // An NFS-e is requested by city, RPS number and series along with its key,
                    // whereas the key alone identifies an NF-e.
                    if (nfse) {
                        resposta = managerGet(QStringLiteral("nfse/imprime?NomeCidade=") + CodificaURL(Q_Parametros->FieldByName(QStringLiteral("CIDADE"))->AsString()) +
                                              QStringLiteral("&NumRPS=") + CodificaURL(numero) + QStringLiteral("&SerieRPS=") + CodificaURL(campo(sel, "SERIE")) +
                                              QStringLiteral("&ChaveNota=") + CodificaURL(chave) + QStringLiteral("&url=1"));
                        arquivo = GetNomeDiretorioTemp() + nomeArquivo(numero) + QStringLiteral(".pdf");
                    } else {
                        resposta = managerGet(QStringLiteral("nfe/imprime?ChaveNota=") + CodificaURL(chave) + QStringLiteral("&url=1&ModoImpressao=PDF"));
                        arquivo = GetNomeDiretorioTemp() + nomeArquivo(chave) + QStringLiteral(".pdf");
                    }
                    // The answer is checked before it is used for the download, and the file joins
                    // the list only after the download returned. A note that fails on the way is
                    // therefore missing from the merged document instead of breaking the merge.
                    validaException(resposta);
                    baixarPDFManager(resposta, arquivo);
                    arquivos << arquivo;
                } else if (imprimivel) {
                    // Encoded right away, since the key only goes into the address here. The PDF
                    // branch above keeps it plain because it also names the file.
                    const QString chave = CodificaURL(campo(sel, "CHAVE_ACESSO").trimmed());
                    const QString resposta =
                        nfse ? managerGet(QStringLiteral("nfse/imprime?NomeCidade=") + CodificaURL(Q_Parametros->FieldByName(QStringLiteral("CIDADE"))->AsString()) +
                                          QStringLiteral("&NumRPS=") + CodificaURL(numero) + QStringLiteral("&SerieRPS=") + CodificaURL(campo(sel, "SERIE")) +
                                          QStringLiteral("&ChaveNota=") + chave + QStringLiteral("&Impressora=") + impressora +
                                          QStringLiteral("&ModoImpressao=Impressora&quantidade=1&Url=0"))
                             : managerGet(QStringLiteral("nfe/imprime?ChaveNota=") + chave + QStringLiteral("&Impressora=") + impressora +
                                          QStringLiteral("&ModoImpressao=Impressora&quantidade=1&Url=0"));
                    validaException(resposta);
                    r.impresso = true;
                } else if (situacao == QLatin1String("C") && sel->FieldByName(QStringLiteral("NFE_TARJA_CANCELADA"))->AsInteger() == 1) {
                    // Reached only when the note is cancelled, has form 1 and carries the flag
                    // NFE_TARJA_CANCELADA. Its id goes under key 5 for Relatorio instead of to the
                    // service. A cancelled note with form 1 and the flag at 0 falls through to the
                    // refused ones.
                    InsereClausulaIn(5, sel->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
                    r.impresso = true;
                } else {
                    r.naoImpressos << numero;
                }
            } catch (const EAbort &) {
                // An abort is meant to stop the batch, so it has to be caught ahead of the general
                // handler, which would log it as one failed document and go on.
                throw;
            } catch (const std::exception &e) {
                r.falhas << numero;
                exibirLog(QStringLiteral("Documento ") + numero + QStringLiteral(" não impresso: ") + QString::fromUtf8(e.what()), clr::clRed);
            }
        }
        // The downloaded notes are merged and sent as a single print, after the loop. The batch
        // counts as printed only once that call has returned.
        if (!arquivos.isEmpty()) {
            ImprimeArquivo(MesclaPDFs(arquivos, QStringLiteral("Danfe") + carimbo() + QStringLiteral(".pdf")));
            r.impresso = true;
        }
    } catch (const EAbort &) {
        // Leaves without a summary, since an abort has already been explained to the user; the
        // buttons come back through reabilita.
        return;
    } catch (const std::exception &) {
        // The print ends quietly; what was printed stays printed.
    }
    avisoImpressao(this, r);
    // A cancelled note with the stripe prints from the database, marked "Cancelado".
    if (sel && sel->Active() && !sel->IsEmpty()) {
        sel->Last();
        if (campo(sel, "SITUACAO") == QLatin1String("C") && sel->FieldByName(QStringLiteral("NFE_TARJA_CANCELADA"))->AsInteger() == 1) {
            // Reopened so that it reads the ids put under key 5 in this run; a result left open
            // from an earlier preview would still hold the old notes.
            Q_DanfeConferencia->Close();
            Q_DanfeConferencia->Open();
            if (!Q_DanfeConferencia->IsEmpty()) {
                habilitarBotoes(false, false);
                // All three captions are set each time, because previewNFe writes to the same
                // labels and its last choice would otherwise remain.
                lblTitulo1->Caption = QStringLiteral("Documento");
                lblTitulo2->Caption = QStringLiteral(" ");
                lblTitulo3->Caption = QStringLiteral("Cancelado");
                // Sends the report straight to the printer, with neither a preview window nor the
                // print dialog.
                Relatorio->DeviceType = QStringLiteral("Printer");
                Relatorio->ShowPrintDialog = false;
                Relatorio->Print();
            }
        }
    }
}

// Picks the preview by the active tab; any tab that is not CT-e, MDF-e or NFS-e is handled as
// NF-e. Errors that the previews let through end up in red in the log, while an abort is passed on
// to the caller.
void TF_eDoc::previewFacade()
{
    try {
        if (abaCTeAtiva())
            previewCTe();
        else if (abaMDFeAtiva())
            previewMDFe();
        else if (abaNFSeAtiva())
            previewNFSe();
        else
            previewNFe();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        exibirLog(QString::fromUtf8(e.what()), clr::clRed);
    }
}

// Works in two stages. Printable notes are fetched from the service, merged and opened as one PDF;
// the others are listed under key 5 and shown afterwards by Relatorio. A mixed selection can
// therefore open both.
void TF_eDoc::previewNFe()
{
    LimpaClausulaIn(5);
    // No guard object restores the buttons here, so each way out has to enable them itself. A new
    // return or a new exception path needs its own habilitarBotoes(true, false).
    habilitarBotoes(false, false);
    TQuery *sel = nullptr;
    try {
        sel = selecionarNFe();
        if (sel->IsEmpty()) {
            MessageBox(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), Caption(), MB_OK | MB_ICONWARNING);
            habilitarBotoes(true, false);
            return;
        }
        configurarUnidadeTributada();
        QStringList arquivos;
        exibirLog(QStringLiteral("Buscando documentos eletrônicos..."), clr::clBlack);
        for (sel->First(); !sel->Eof(); sel->Next()) {
            const QString numero = campo(sel, "NUMERO_DOCUMENTO");
            const bool imprimivel = campo(sel, "SITUACAO") == QLatin1String("A") || sel->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() != 1;
            if (!imprimivel) {
                // The id joins the list that Q_DanfeConferencia reads in the second stage. A note
                // whose download fails does not get here, so it is only named in the log.
                InsereClausulaIn(5, sel->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
                continue;
            }
            try {
                const QString chave = campo(sel, "CHAVE_ACESSO").trimmed();
                exibirLog(QStringLiteral("Realizando download da NF-e ") + numero + QStringLiteral(" ..."), clr::clBlack);
                const QString resposta = managerGet(QStringLiteral("nfe/imprime?ChaveNota=") + CodificaURL(chave) + QStringLiteral("&url=1&ModoImpressao=PDF"));
                validaException(resposta);
                const QString arquivo = GetNomeDiretorioTemp() + nomeArquivo(chave) + QStringLiteral(".pdf");
                baixarPDFManager(resposta, arquivo);
                arquivos << arquivo;
            } catch (const EAbort &) {
                throw;
            } catch (const std::exception &e) {
                exibirLog(QStringLiteral("Documento ") + numero + QStringLiteral(" não impresso: ") + QString::fromUtf8(e.what()), clr::clRed);
            }
            // Lets the window repaint so the log lines appear between downloads. User input is
            // processed too, which is one reason the buttons have to stay disabled during the
            // loop.
            Application()->ProcessMessages();
        }
        // If no download succeeded there is nothing to merge or open, and the method moves on to
        // the conference stage.
        if (!arquivos.isEmpty()) {
            exibirLog(QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ..."), clr::clBlack);
            AbreArquivo(MesclaPDFs(arquivos, QStringLiteral("Danfe") + carimbo() + QStringLiteral(".pdf")));
        }
    } catch (const EAbort &) {
        habilitarBotoes(true, false);
        throw;
    } catch (const std::exception &) {
        // The conference part still runs.
    }
    habilitarBotoes(true, false);
    // A fresh opening is needed to see the ids inserted in the loop. An empty result means there
    // is nothing for conference and the preview ends here.
    Q_DanfeConferencia->Close();
    Q_DanfeConferencia->Open();
    if (Q_DanfeConferencia->IsEmpty())
        return;
    bool cancelada = false;
    if (sel && sel->Active() && !sel->IsEmpty()) {
        sel->Last();
        cancelada = campo(sel, "SITUACAO") == QLatin1String("C");
        // A cancelled note is shown only when its flag NFE_TARJA_CANCELADA is set. With the flag
        // at 0 the user gets the warning and no report.
        if (cancelada && sel->FieldByName(QStringLiteral("NFE_TARJA_CANCELADA"))->AsInteger() == 0) {
            MessageBox(QStringLiteral("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"), Caption(), MB_OK | MB_ICONWARNING);
            return;
        }
    }
    habilitarBotoes(false, false);
    lblTitulo1->Caption = QStringLiteral("Documento");
    // The captions give "Documento para Conferência" or, for a cancelled note, "Documento
    // Cancelado" with the middle word blanked.
    lblTitulo2->Caption = cancelada ? QStringLiteral(" ") : QStringLiteral("para");
    lblTitulo3->Caption = cancelada ? QStringLiteral("Cancelado") : QStringLiteral("Conferência");
    // Catches everything only to enable the buttons, then rethrows the same exception so that
    // previewFacade can log it or pass on an abort.
    try {
        preview(this, Relatorio);
    } catch (...) {
        habilitarBotoes(true, false);
        throw;
    }
    habilitarBotoes(true, false);
}

// The same two stages as previewNFe, with the NFS-e requests and RelatorioNFSe. The taxable unit
// mode is not set here.
void TF_eDoc::previewNFSe()
{
    LimpaClausulaIn(5);
    habilitarBotoes(false, false);
    TQuery *sel = nullptr;
    try {
        sel = selecionarNFe();
        if (sel->IsEmpty()) {
            MessageBox(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), Caption(), MB_OK | MB_ICONWARNING);
            habilitarBotoes(true, false);
            return;
        }
        QStringList arquivos;
        for (sel->First(); !sel->Eof(); sel->Next()) {
            const QString numero = campo(sel, "NUMERO_DOCUMENTO");
            // The exact opposite of the printable test in previewNFe: only a note that is not in
            // 'A' and has form 1 goes to conference. With form 1 and 'A', or with any other form,
            // it is requested from the service.
            if (campo(sel, "SITUACAO") != QLatin1String("A") && sel->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1) {
                InsereClausulaIn(5, sel->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
                continue;
            }
            try {
                const QString resposta = managerGet(QStringLiteral("nfse/imprime?NomeCidade=") + CodificaURL(Q_Parametros->FieldByName(QStringLiteral("CIDADE"))->AsString()) +
                                                    QStringLiteral("&NumRPS=") + CodificaURL(numero) + QStringLiteral("&SerieRPS=") + CodificaURL(campo(sel, "SERIE")) +
                                                    QStringLiteral("&ChaveNota=") + CodificaURL(campo(sel, "CHAVE_ACESSO").trimmed()) + QStringLiteral("&url=1"));
                validaException(resposta);
                const QString arquivo = GetNomeDiretorioTemp() + nomeArquivo(numero) + QStringLiteral(".pdf");
                baixarPDFManager(resposta, arquivo);
                arquivos << arquivo;
            } catch (const EAbort &) {
                throw;
            } catch (const std::exception &e) {
                exibirLog(QStringLiteral("Documento ") + numero + QStringLiteral(" não impresso: ") + QString::fromUtf8(e.what()), clr::clRed);
            }
            Application()->ProcessMessages();
        }
        if (!arquivos.isEmpty())
            AbreArquivo(MesclaPDFs(arquivos, QStringLiteral("Danfe") + carimbo() + QStringLiteral(".pdf")));
    } catch (const EAbort &) {
        habilitarBotoes(true, false);
        throw;
    } catch (const std::exception &) {
    }
    habilitarBotoes(true, false);
    Q_DanfeConferenciaNFSe->Close();
    // The parameter is set to null before opening so that a note id from an earlier use cannot
    // carry over into this preview.
    Q_DanfeConferenciaNFSe->ParamByName(QStringLiteral("id_nota_fiscal"))->Clear();
    Q_DanfeConferenciaNFSe->Open();
    if (Q_DanfeConferenciaNFSe->IsEmpty())
        return;
    if (sel && sel->Active() && !sel->IsEmpty()) {
        sel->Last();
        if (sel->FieldByName(QStringLiteral("NFE_TARJA_CANCELADA"))->AsInteger() == 0 &&
            Q_DanfeConferenciaNFSe->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("C")) {
            MessageBox(QStringLiteral("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"), Caption(), MB_OK | MB_ICONWARNING);
            return;
        }
    }
    habilitarBotoes(false, false);
    try {
        preview(this, RelatorioNFSe);
    } catch (...) {
        habilitarBotoes(true, false);
        throw;
    }
    habilitarBotoes(true, false);
}

// Sorts the selected CT-e three ways: to the service as PDF, under key 25 when manual, under key 5
// otherwise. After the PDFs are opened, each of the two keys gets its own report.
void TF_eDoc::previewCTe()
{
    LimpaClausulaIn(5);
    // Both lists have to be emptied, because the last loop always queries both keys. An id left
    // under 25 would bring up a CT-e that is not in the current selection.
    LimpaClausulaIn(25);
    habilitarBotoes(false, false);
    m_contadorDacte = 0;
    try {
        TQuery *sel = selecionarCTe();
        if (sel->IsEmpty()) {
            MessageBox(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), Caption(), MB_OK | MB_ICONWARNING);
            habilitarBotoes(true, false);
            return;
        }
        QStringList arquivos;
        for (sel->First(); !sel->Eof(); sel->Next()) {
            const QString s = campo(sel, "SITUACAO");
            // Only FS-DA among the contingencies has a DACTE of the service before it is authorised.
            if (s == QLatin1String("A") || s == QLatin1String("C") || sel->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 5) {
                // The test above is narrower than the one for printing, which accepts any
                // FORMA_EMISSAO other than 1. Outside situations A and C, form 5 is fetched here,
                // while form 7 goes to a conference report.
                const QString chave = campo(sel, "CHAVE_ACESSO").trimmed();
                try {
                    const QString resposta = managerGet(QStringLiteral("cte/imprime?ChaveNota=") + CodificaURL(chave) + QStringLiteral("&url=1"));
                    validaException(resposta);
                    const QString arquivo = GetNomeDiretorioTemp() + nomeArquivo(chave) + QStringLiteral(".pdf");
                    baixarPDFManager(resposta, arquivo);
                    arquivos << arquivo;
                } catch (const EAbort &) {
                    throw;
                } catch (const std::exception &e) {
                    exibirLog(QStringLiteral("Documento ") + campo(sel, "NUMERO_DOCUMENTO") + QStringLiteral(" não impresso: ") + QString::fromUtf8(e.what()),
                              clr::clRed);
                }
            } else if (sel->FieldByName(QStringLiteral("DOCUMENTO_MANUAL"))->AsInteger() != 0) {
                // Only a CT-e that did not qualify for the service gets this far, so a manual one
                // in situation A or C is still requested as a PDF.
                InsereClausulaIn(25, sel->FieldByName(QStringLiteral("ID_CTE"))->AsFloat());
            } else {
                InsereClausulaIn(5, sel->FieldByName(QStringLiteral("ID_CTE"))->AsFloat());
            }
        }
        if (!arquivos.isEmpty())
            AbreArquivo(MesclaPDFs(arquivos, QStringLiteral("Dactes") + carimbo() + QStringLiteral(".pdf")));
    } catch (const EAbort &) {
        habilitarBotoes(true, false);
        throw;
    } catch (const std::exception &) {
    }
    habilitarBotoes(true, false);
    // Set to zero just before the reports so that the page labels start again at "1/1" for this
    // preview.
    m_contadorDacte = 0;
    // The pass with 0 reads key 5 and shows DacteConferencia; the pass with 1 reads key 25 and
    // shows ppRCT. An empty pass is skipped without ending the loop, so a selection of manual CT-e
    // alone still reaches its report.
    for (int manual : {0, 1}) {
        Q_DacteConferencia->Close();
        Q_DacteConferencia->ParamByName(QStringLiteral("manual"))->SetAsInteger(manual);
        Q_DacteConferencia->Open();
        if (Q_DacteConferencia->IsEmpty())
            continue;
        habilitarBotoes(false, false);
        try {
            // Both reports read Q_DacteConferencia and the next pass closes it, so the loop relies
            // on the first preview being finished by the time this call returns.
            preview(this, manual == 0 ? DacteConferencia : ppRCT);
        } catch (...) {
            habilitarBotoes(true, false);
            throw;
        }
        habilitarBotoes(true, false);
    }
}
