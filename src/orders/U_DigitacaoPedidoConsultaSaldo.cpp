/*
 * Shows sales stock balances in a grid and prints them, by sales region or by sales team. The
 * constructor prepares a query and a report for each of the two groupings, but opens nothing.
 * FormShow reads the company's FILTRO_DIGITACAO_PEDIDO, opens the matching query with the values
 * on the order list and puts it behind the shared data source of the grid. The print button picks
 * its report by the filter value FormShow stored, so the form must have been shown before
 * printing.
 */
#include "orders/U_DigitacaoPedidoConsultaSaldo.h"

#include "framework/U_Preview.h"
#include "module/U_NOVRA.h"
#include "orders/U_DigitacaoPedido.h"

#include <QHeaderView>
#include <QVBoxLayout>

TF_DigitacaoPedidoConsultaSaldo *F_DigitacaoPedidoConsultaSaldo = nullptr;

namespace {

// Both variants return the same product and quantity aliases, so one grid and one report builder
// serve them. They differ in the heading column, REGIAO_VENDA or EQUIPE_VENDA, and in their last
// parameter. USER is the connected database user, repeated on each row for the report footer.
QString consulta(bool porRegiao)
{
    // Code and description become one text: product 123 named CAIXA gives "000123-CAIXA".
    const QString produto = QStringLiteral("SUBSTR(TO_CHAR(P.CODIGO_PRODUTO, 'FM000000') || '-' || SUBSTR(P.DESCRICAO, 1, 200), 1, 210) DESCRICAO_PRODUTO");
    // D is the region table in one query and the team table in the other, so this fragment fits
    // both. A null quantity counts as zero: initial 100, reallocated -20 and sold 30 give 80
    // allocated, 30 sold and 50 left. Nothing stops the balance from going below zero.
    const QString saldo = QStringLiteral(
        "       NVL(D.QUANTIDADE_INICIAL, 0) + NVL(D.QUANTIDADE_REALOCADA, 0) ESTOQUE, NVL(D.VENDIDO, 0) VENDIDOS,\n"
        "       NVL(D.QUANTIDADE_INICIAL, 0) + NVL(D.QUANTIDADE_REALOCADA, 0) - NVL(D.VENDIDO, 0) DISPONIVEL\n");
    // TRUNC on both sides compares the days and ignores the time. The test on QUANTIDADE_INICIAL
    // drops products whose initial quantity is zero or null, even when stock was reallocated to
    // them.
    if (porRegiao)
        return QStringLiteral("SELECT /*PRG# 0263*/ USER USUARIO, DV.DATA,\n"
                              "       LPAD(RV.SEQUENCIAL_REGIAO_VENDA, 3, '0') || ' - ' || RV.NOME REGIAO_VENDA, ") +
               produto + QStringLiteral(",\n") + saldo +
               QStringLiteral("  FROM NOVRA_VEN.DISPONIBILIDADE_VENDA DV\n"
                              "  JOIN NOVRA_VEN.DISPONIBILIDADE_PRODUTO DP ON DP.ID_DISPONIBILIDADE_VENDA = DV.ID_DISPONIBILIDADE_VENDA\n"
                              "  JOIN NOVRA_VEN.DISPONIBILIDADE_REGIAO D ON D.ID_DISPONIBILIDADE_PRODUTO = DP.ID_DISPONIBILIDADE_PRODUTO\n"
                              "  JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = DP.SEQUENCIAL_PRODUTO\n"
                              "  JOIN NOVRA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = D.SEQUENCIAL_REGIAO_VENDA\n"
                              " WHERE DV.CODIGO_EMPRESA = :CODIGO_EMPRESA AND TRUNC(DV.DATA) = TRUNC(:DATA)\n"
                              "   AND D.SEQUENCIAL_REGIAO_VENDA = :REGIAO_VENDA AND D.QUANTIDADE_INICIAL > 0\n"
                              " ORDER BY P.DESCRICAO");
    // The team is found by its code, not by its ID_EQUIPE_VENDA, because the code is what FormShow
    // takes from the list.
    return QStringLiteral("SELECT /*PRG# 0263*/ USER USUARIO, DV.DATA,\n"
                          "       E.CODIGO_EQUIPE_VENDA || ' - ' || E.DESCRICAO EQUIPE_VENDA, ") +
           produto + QStringLiteral(",\n") + saldo +
           QStringLiteral("  FROM NOVRA_VEN.DISPONIBILIDADE_VENDA DV\n"
                          "  JOIN NOVRA_VEN.DISPONIBILIDADE_PRODUTO DP ON DP.ID_DISPONIBILIDADE_VENDA = DV.ID_DISPONIBILIDADE_VENDA\n"
                          "  JOIN NOVRA_VEN.DISPONIBILIDADE_EQUIPE_VENDA D ON D.ID_DISPONIBILIDADE_PRODUTO = DP.ID_DISPONIBILIDADE_PRODUTO\n"
                          "  JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = DP.SEQUENCIAL_PRODUTO\n"
                          "  JOIN NOVRA_VEN.EQUIPE_VENDA E ON E.ID_EQUIPE_VENDA = D.ID_EQUIPE_VENDA\n"
                          " WHERE DV.CODIGO_EMPRESA = :CODIGO_EMPRESA AND TRUNC(DV.DATA) = TRUNC(:DATA)\n"
                          "   AND E.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA AND D.QUANTIDADE_INICIAL > 0\n"
                          " ORDER BY P.DESCRICAO");
}

}  // namespace

// The list is the owner when that is an order list, otherwise the global one as it stands at this
// moment. FormShow reads company, date, region and team through this pointer, so a list must exist
// before the form is built.
TF_DigitacaoPedidoConsultaSaldo::TF_DigitacaoPedidoConsultaSaldo(QWidget *owner)
    : TF_Single_Form5(owner), m_lista(qobject_cast<TF_DigitacaoPedido *>(owner) ? qobject_cast<TF_DigitacaoPedido *>(owner) : F_DigitacaoPedido)
{
    setObjectName(QStringLiteral("F_DigitacaoPedidoConsultaSaldo"));
    SetCaption(QStringLiteral("Consulta Saldo Estoque"));
    SpeedButton1 = ToolBar1->AddButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Imprime"), QStringLiteral("Imprime"));
    SpeedButton1->OnClick = [this](QObject *) { SpeedButton1Click(); };
    Q_ConsultaEstoqueR = NovaQuery(this, QStringLiteral("Q_ConsultaEstoqueR"), consulta(true));
    Q_ConsultaEstoqueE = NovaQuery(this, QStringLiteral("Q_ConsultaEstoqueE"), consulta(false));
    for (TQuery *q : {Q_ConsultaEstoqueR, Q_ConsultaEstoqueE})
        q->AddField(QStringLiteral("DATA"), TFieldType::DateTime);
    // The data source stays without a query until FormShow knows which of the two applies.
    DS_ConsultaEstoque = new TDataSource(this);
    auto *corpo = new QVBoxLayout(Panel_Client);
    DBGrid1 = new TDBGrid(Panel_Client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The field names here must match the aliases built by consulta.
    DBGrid1->AddColumn(QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("Descrição Produto"), 500);
    DBGrid1->AddColumn(QStringLiteral("ESTOQUE"), QStringLiteral("Alocado "), 90);
    DBGrid1->AddColumn(QStringLiteral("VENDIDOS"), QStringLiteral("Vendidos"), 90);
    DBGrid1->AddColumn(QStringLiteral("DISPONIVEL"), QStringLiteral("Saldo p/ Venda"), 100);
    QFont f = DBGrid1->horizontalHeader()->font();
    f.setBold(true);
    DBGrid1->horizontalHeader()->setFont(f);
    DBGrid1->SetDataSource(DS_ConsultaEstoque);
    corpo->addWidget(DBGrid1);
    // Each report is tied to its own query for good; the one whose query FormShow opened has rows
    // to print.
    RB_RelatorioR = criaRelatorio(Q_ConsultaEstoqueR, QStringLiteral("Região de Venda:"), QStringLiteral("REGIAO_VENDA"));
    RB_RelatorioR->setObjectName(QStringLiteral("RB_RelatorioR"));
    RB_RelatorioE = criaRelatorio(Q_ConsultaEstoqueE, QStringLiteral("Equipe de Venda:"), QStringLiteral("EQUIPE_VENDA"));
    RB_RelatorioE->setObjectName(QStringLiteral("RB_RelatorioE"));
    resize(900, 520);
}

// Lays out one report in code: title, filter value and column headings in the page header, one
// line for each product in the detail band, and user, time and page number in the footer. campo
// must be a column of q, as the header reads it from the data set.
TppReport *TF_DigitacaoPedidoConsultaSaldo::criaRelatorio(TQuery *q, const QString &rotulo, const QString &campo)
{
    auto *r = new TppReport(this);
    r->DataSet = q;
    r->ReportTitle = QStringLiteral("Saldo Estoque");
    r->Page.LeftMargin = r->Page.TopMargin = r->Page.RightMargin = r->Page.BottomMargin = 6.35;
    // Returns the label so that a caller can go on to set its alignment, font or height. Bold is
    // the default for headings; the footer labels pass false.
    auto rotuloEm = [](TReportBand *b, const QString &t, double left, double top, double width, bool negrito = true) {
        auto *l = new TReportLabel(b, t);
        l->Left = left, l->Top = top, l->Width = width;
        l->Font.setBold(negrito);
        return l;
    };
    auto campoEm = [](TReportBand *b, const QString &nome, double left, double top, double width) {
        auto *t = new TReportDBText(b, nome);
        t->Left = left, t->Top = top, t->Width = width;
        return t;
    };
    TReportBand *cab = r->Band(TBandType::rbPageHeader);
    cab->Height = 32;
    // The picture stays empty here and is filled when the report first prints.
    auto *logo = new TReportImage(cab);
    logo->Width = 30, logo->Height = 14, logo->Stretch = true, logo->KeepAspect = true;
    auto *titulo = rotuloEm(cab, QStringLiteral("Saldo Estoque"), 70, 2, 60);
    titulo->Font.setPointSize(14);
    titulo->Height = 7;
    rotuloEm(cab, rotulo, 0, 16, 32);
    campoEm(cab, campo, 33, 16, 100);
    rotuloEm(cab, QStringLiteral("Data:"), 150, 16, 12);
    campoEm(cab, QStringLiteral("DATA"), 162, 16, 30)->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    rotuloEm(cab, QStringLiteral("Produto"), 0, 25, 100);
    rotuloEm(cab, QStringLiteral("Alocado"), 110, 25, 25)->Alignment = TAlignment::taRightJustify;
    rotuloEm(cab, QStringLiteral("Vendido"), 137, 25, 25)->Alignment = TAlignment::taRightJustify;
    rotuloEm(cab, QStringLiteral("Saldo para Venda"), 164, 25, 32)->Alignment = TAlignment::taRightJustify;
    auto *linha = new TReportLine(cab, TLinePosition::lpBottom);
    linha->Top = 30, linha->Width = r->PrintableWidth(), linha->Height = 2;
    TReportBand *det = r->Band(TBandType::rbDetail);
    det->Height = 5;
    auto *faixa = new TReportShape(det);
    faixa->Width = r->PrintableWidth(), faixa->Height = 5, faixa->PenColor = Qt::transparent;
    campoEm(det, QStringLiteral("DESCRICAO_PRODUTO"), 0, 0.5, 108);
    // Left positions and widths repeat those of the headings above, so numbers and titles end at
    // the same right edge. nome is a plain C string, and comparing it with a std::string tests the
    // text rather than the pointer.
    for (const auto &[nome, left] : {std::pair{"ESTOQUE", 110.0}, std::pair{"VENDIDOS", 137.0}, std::pair{"DISPONIVEL", 164.0}}) {
        TReportDBText *t = campoEm(det, QString::fromLatin1(nome), left, 0.5, nome == std::string("DISPONIVEL") ? 32 : 25);
        t->Alignment = TAlignment::taRightJustify;
        t->DisplayFormat = QStringLiteral(",0.000");
    }
    // The shading alternates line by line.
    auto linhaPar = std::make_shared<bool>(false);
    // The flag is shared because this handler and the report's BeforePrint both outlive this
    // method. The first line is grey, the second white, and so on.
    det->BeforePrint = [faixa, linhaPar](TReportBand *, bool &) {
        faixa->BrushColor = *linhaPar ? QColor(Qt::white) : QColor(219, 219, 219);
        *linhaPar = !*linhaPar;
    };
    TReportBand *rod = r->Band(TBandType::rbPageFooter);
    rod->Height = 8;
    rotuloEm(rod, QStringLiteral("Novra - Sistemas Corporativos - RB"), 0, 2, 70, false);
    rotuloEm(rod, QStringLiteral("Emissão:"), 75, 2, 16, false);
    (new TReportSysData(rod, TSysDataKind::sdDateTime))->Left = 91;
    rotuloEm(rod, QStringLiteral("Pag.:"), 135, 2, 10, false);
    auto *pag = new TReportSysData(rod, TSysDataKind::sdPageNumber);
    pag->Left = 145, pag->Top = 2, pag->Width = 10;
    rotuloEm(rod, QStringLiteral("Usuário:"), 157, 2, 15, false);
    campoEm(rod, QStringLiteral("USUARIO"), 172, 2, 30);
    auto carregado = std::make_shared<bool>(false);
    // Resetting the flag makes each print start with a grey line, whatever line the last one ended
    // on.
    r->BeforePrint = [logo, linhaPar, carregado](TCustomReport *) {
        *linhaPar = false;
        // The logo is loaded once; a company without one prints none.
        if (logo->Visible && !*carregado) {
            // A logo that can't be loaded must not stop the report, so the exception is dropped.
            // carregado is set after the try in every case, which means a failed load is not tried
            // again.
            try {
                if (auto img = LogotipoEmpresa())
                    logo->Picture = *img;
            } catch (const std::exception &) {
            }
            *carregado = true;
        }
    };
    return r;
}

void TF_DigitacaoPedidoConsultaSaldo::FormShow()
{
    TF_Single_Form5::FormShow();
    // A missing parameter turns into an empty text, which matches neither grouping.
    vFiltro_digitacao_pedido = BuscaValor(QStringLiteral("NOVRA_VEN.PARAMETROS"), QStringLiteral("FILTRO_DIGITACAO_PEDIDO"), QStringLiteral("CODIGO_EMPRESA"),
                                          QString(), m_lista->EmpresaSelecionada())
                                   .toString();
    TQuery *q = nullptr;
    if (vFiltro_digitacao_pedido == QLatin1String("R")) {
        q = Q_ConsultaEstoqueR;
        q->Close();
        bool ok = false;
        // A region that is not a whole number, such as an empty box, is sent as 0; "12" is sent as
        // 12.
        const int regiao = m_lista->RegVenda().toInt(&ok);
        q->ParamByName(QStringLiteral("REGIAO_VENDA"))->SetAsInteger(ok ? regiao : 0);
    } else if (vFiltro_digitacao_pedido == QLatin1String("E")) {
        q = Q_ConsultaEstoqueE;
        q->Close();
        q->ParamByName(QStringLiteral("CODIGO_EQUIPE_VENDA"))->SetAsString(m_lista->EqpVenda().trimmed());
    }
    // With any other filter value no query is opened and the grid's data source is left as it was.
    if (!q)
        return;
    DS_ConsultaEstoque->SetDataSet(q);
    // These two parameters exist in both queries, so they are set once, after the choice and
    // before the query opens.
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(m_lista->EmpresaSelecionada());
    q->ParamByName(QStringLiteral("DATA"))->SetAsDate(m_lista->Data->Date());
    q->Open();
}

void TF_DigitacaoPedidoConsultaSaldo::SpeedButton1Click()
{
    // This choice must stay in step with the one in FormShow, or the report would read a query
    // that was not opened.
    TppReport *r = vFiltro_digitacao_pedido == QLatin1String("R") ? RB_RelatorioR : vFiltro_digitacao_pedido == QLatin1String("E") ? RB_RelatorioE : nullptr;
    if (!r)
        return;
    r->DeviceType = QStringLiteral("Screen");
    auto *preview = new TF_Preview(this);
    // Deletes the preview however this method ends, also when Execute throws.
    struct Libera {
        TF_Preview *p;
        ~Libera() { delete p; }
    } libera{preview};
    preview->Execute(r);
}
