/*
 * Draws promissory notes from bands that the constructor builds once, at screen-unit coordinates
 * that u() turns into millimetres; printing only refills them. ImprimeNotasPromissorias stores the
 * chosen keys under 0 in NOVRA.CLAUSULA_IN, opens Q_Relatorio, which selects by those keys, and
 * passes the report to the preview. Before a note's detail band prints, AntesDaNota reopens
 * Q_Titulos for the current title and writes the due date and amount in words. The sub-report in
 * the group footer then lists those rows, so the reopening has to come before the footer.
 */
#include "finance/receipts/U_RRelatorioNotaPromissoria.h"

#include "db/Query.h"
#include "framework/U_Preview.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"

#include <algorithm>
#include <memory>

namespace {

// The note was drawn in screen units; the report places in millimetres.
double u(double unidades) { return prn::screenUnitsToMm(unidades); }

// Height of a text row in screen units. The dotted rules are placed by it too, the first at 75 +
// 17 = 92, just under its label, and the rows of settled titles take it as their band height.
constexpr double kAlturaTexto = 17;
constexpr int kCorpo = 9;  // the note's texts, in points

// Places a text of the note in its row.
template <class Texto>
Texto *posiciona(Texto *t, double left, double top, double width, TAlignment a)
{
    t->Left = u(left);
    t->Top = u(top);
    t->Width = u(width);
    t->Height = u(kAlturaTexto);
    t->Alignment = a;
    t->Font.setPointSize(kCorpo);
    return t;
}

TQRLabel *rotulo(TQRBand *b, const QString &texto, double left, double top, double width, TAlignment a = TAlignment::taLeftJustify)
{
    return posiciona(new TQRLabel(b, texto), left, top, width, a);
}

TQRDBText *campo(TQRBand *b, const QString &nome, double left, double top, double width, TAlignment a = TAlignment::taLeftJustify)
{
    return posiciona(new TQRDBText(b, nome), left, top, width, a);
}

void linha(TQRBand *b, double left, double top, double width)
{
    // Only the top edge is drawn and the height is 0, so what remains is a horizontal rule.
    auto *l = new TReportLine(b, TLinePosition::lpTop);
    l->Left = u(left);
    l->Top = u(top);
    l->Width = u(width);
    l->Height = 0;
}

void quadro(TQRBand *b, double left, double top, double width, double height)
{
    auto *q = new TQRShape(b, TShapeType::stRectangle);
    q->Left = u(left);
    q->Top = u(top);
    q->Width = u(width);
    q->Height = u(height);
}

// The dotted rule the words of a line are written over: a dot every three units.
void pontilhado(TQRBand *b, double left, double top, double width)
{
    // From 14 with width 380 the dots start at 14, 17 and so on up to 392, the last start below
    // 394. The min shortens a final dot that would run past the right end.
    for (double x = left; x < left + width; x += 3)
        linha(b, x, top, std::min(1.0, left + width - x));
}

// Has to run on what rotulo or campo returned: posiciona sets the size to kCorpo, so 12 points set
// before it would be lost.
void negrito(TReportComponent *c)
{
    c->Font.setBold(true);
    c->Font.setPointSize(12);
}

// What a label shows of a text: the words that fit its width at its font (the page would clip the
// rest, but its text would still be there).
QString oQueCabe(const TQRLabel *l, const QString &texto) { return prn::wrapText(l->Font, texto, l->Width).value(0); }

// Oracle pads TO_CHAR's 'MONTH' with blanks, hence the RTRIM: the month goes into the middle of a
// sentence. A title with no due date gives a null day, which AntesDaNota tests for. Both joins are
// inner, so a title whose client or company row is absent yields no note. The order is by the same
// column the group in CriaListaTitulos breaks on.
const QString kSql = QStringLiteral(
    "SELECT T.SEQUENCIAL_TITULO_RECEBER, "
    "TO_CHAR(T.DATA_VENCIMENTO, 'DD') DIA_VENCIMENTO, "
    "RTRIM(TO_CHAR(T.DATA_VENCIMENTO, 'MONTH')) MES_VENCIMENTO, "
    "TO_CHAR(T.DATA_VENCIMENTO, 'YYYY') ANO_VENCIMENTO, "
    "T.NUMERO_TITULO, T.VALOR, "
    "E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CGC CGC_EMPRESA, "
    "E.CIDADE || '/' || E.UF CIDADE_UF, "
    "C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.CGC CGC_CLIENTE, "
    "'RG: ' || C.INSCRICAO_ESTADUAL RG_CLIENTE, "
    "C.ENDERECO || ' ' || C.NUMERO || ' - ' || C.BAIRRO || ' - ' || C.CIDADE || '/' || C.UF ENDERECO_CLIENTE, "
    "E.CIDADE || '/' || E.UF || ', ' || TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY') DATA_EMISSAO "
    "FROM NOVRA_FIN.TITULO_RECEBER T, NOVRA_FIN.CLIENTE C, NOVRA_FIS.EMPRESA E "
    "WHERE C.CODIGO_CLIENTE = T.CODIGO_CLIENTE "
    "AND E.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
    "AND T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0) "
    "ORDER BY T.SEQUENCIAL_TITULO_RECEBER");

// Goes from the note's title through the link table to the receipts, and from each receipt to the
// title it settled. A title settled by two linked receipts therefore gives two lines, each with
// its own VALOR_LIQUIDO.
const QString kSqlTitulos = QStringLiteral(
    "SELECT T.NUMERO_TITULO, T.VALOR, R.VALOR_LIQUIDO "
    "FROM NOVRA_FIN.LINK_RECEBIMENTO_NOTA LR, NOVRA_FIN.RECEBIMENTO_TITULO R, NOVRA_FIN.TITULO_RECEBER T "
    "WHERE LR.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER "
    "AND R.ID_RECEBIMENTO_TITULO = LR.ID_RECEBIMENTO_TITULO "
    "AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER "
    "ORDER BY T.NUMERO_TITULO, R.ID_RECEBIMENTO_TITULO");

}  // namespace

TF_RRelatorioNotaPromissoria::TF_RRelatorioNotaPromissoria(QObject *owner) : TF_Relatorio_Default(owner)
{
    Q_Relatorio = NovaQuery(this, QStringLiteral("Q_Relatorio"), kSql);
    Q_Titulos = NovaQuery(this, QStringLiteral("Q_Titulos"), kSqlTitulos);
    Extenso1 = new TExtenso(this);
    Extenso1->SetCurrencySingular(QStringLiteral("real"));
    Extenso1->SetCurrencyPlural(QStringLiteral("reais"));
    Extenso1->SetCentsSingular(QStringLiteral("centavo"));
    Extenso1->SetCentsPlural(QStringLiteral("centavos"));
    Extenso2 = new TExtenso(this);
    Extenso2->SetCurrencySingular(QString());
    Extenso2->SetCurrencyPlural(QString());
    Extenso2->SetCentsSingular(QString());
    Extenso2->SetCentsPlural(QString());

    // Its own paper: a note and its titles, no page header or footer.
    QuickRep1->ReportTitle = QStringLiteral("Nota Promissória");
    QuickRep1->DataSet = Q_Relatorio;
    QuickRep1->Page.PaperName = QStringLiteral("Custom");
    // Millimetres: with side margins of 10 and upper and lower margins of 8, the bands have 190 by
    // 124 left.
    QuickRep1->Page.PaperWidth = 210;
    QuickRep1->Page.PaperHeight = 140;
    QuickRep1->Page.LeftMargin = QuickRep1->Page.RightMargin = 10;
    QuickRep1->Page.TopMargin = QuickRep1->Page.BottomMargin = 8;
    QRBand2->Visible = false;
    QRBand4->Visible = false;
    QRImage1Enabled = false;

    TQRBand *b = QRBand_Detalhe = QuickRep1->Band(TBandType::rbDetail);
    b->Height = u(299);
    // The outer frame has no bottom edge here; the list's summary band draws the closing rule at
    // the same width of 718. The inner box runs from 4 to 713 across and from 4 to 294 down,
    // inside the 718 by 299 frame.
    for (TLinePosition lado : {TLinePosition::lpTop, TLinePosition::lpLeft, TLinePosition::lpRight}) {
        auto *moldura = new TReportLine(b, lado);
        moldura->Width = u(718);
        moldura->Height = u(299);
    }
    quadro(b, 4, 4, 709, 290);

    rotulo(b, QStringLiteral("Vencimento"), 404, 12, 70);
    campo(b, QStringLiteral("DIA_VENCIMENTO"), 476, 12, 22, TAlignment::taCenter);
    rotulo(b, QStringLiteral("de"), 500, 12, 16);
    campo(b, QStringLiteral("MES_VENCIMENTO"), 518, 12, 126, TAlignment::taCenter);
    rotulo(b, QStringLiteral("de"), 646, 12, 16);
    campo(b, QStringLiteral("ANO_VENCIMENTO"), 664, 12, 41, TAlignment::taRightJustify);

    negrito(rotulo(b, QStringLiteral("Nº"), 14, 45, 24));
    negrito(campo(b, QStringLiteral("NUMERO_TITULO"), 40, 45, 300));
    auto *valor = campo(b, QStringLiteral("VALOR"), 568, 45, 137, TAlignment::taRightJustify);
    valor->DisplayFormat = QStringLiteral("R$,0.00");
    negrito(valor);

    rotulo(b, QStringLiteral("Ao (s)"), 14, 75, 42);
    // Created empty and filled by AntesDaNota for each note. The first line starts at 56, after
    // "Ao (s)", and the second ends at 394, before the fixed text at 400.
    QRL_Vencimento1 = rotulo(b, QString(), 56, 75, 649);
    pontilhado(b, 56, 75 + kAlturaTexto, 649);
    QRL_Vencimento2 = rotulo(b, QString(), 14, 96, 380);
    pontilhado(b, 14, 96 + kAlturaTexto, 380);
    rotulo(b, QStringLiteral("pagarei por esta única via de NOTA PROMISSÓRIA"), 400, 96, 305, TAlignment::taRightJustify);

    rotulo(b, QStringLiteral("ao"), 14, 117, 20);
    campo(b, QStringLiteral("RAZAO_SOCIAL_EMPRESA"), 36, 117, 369);
    rotulo(b, QStringLiteral("CPF/CNPJ"), 410, 117, 60);
    campo(b, QStringLiteral("CGC_EMPRESA"), 472, 117, 233);

    rotulo(b, QStringLiteral("ou à sua ordem, a quantia de"), 14, 144, 176);
    QRL_Extenso1 = rotulo(b, QString(), 192, 144, 513);
    QRL_Extenso2 = rotulo(b, QString(), 14, 165, 691);

    rotulo(b, QStringLiteral("em moeda corrente deste país, pagável em "), 14, 189, 250);
    campo(b, QStringLiteral("CIDADE_UF"), 266, 189, 439);

    rotulo(b, QStringLiteral("Emitente:"), 14, 223, 60);
    campo(b, QStringLiteral("RAZAO_SOCIAL_CLIENTE"), 76, 223, 355);
    campo(b, QStringLiteral("DATA_EMISSAO"), 435, 223, 266, TAlignment::taCenter);

    rotulo(b, QStringLiteral("CPF/CNPJ:"), 14, 244, 63);
    campo(b, QStringLiteral("CGC_CLIENTE"), 78, 244, 140);
    campo(b, QStringLiteral("RG_CLIENTE"), 222, 244, 210);

    rotulo(b, QStringLiteral("Endereço:"), 14, 263, 60);
    campo(b, QStringLiteral("ENDERECO_CLIENTE"), 76, 263, 355);
    linha(b, 436, 263, 265);

    b->BeforePrint = [this](TReportBand *band, bool &imprime) { AntesDaNota(band, imprime); };
    CriaListaTitulos();
}

void TF_RRelatorioNotaPromissoria::CriaListaTitulos()
{
    // Each note is a group of its own; its footer holds the list, so a note never splits over
    // two pages while a long list may.
    TQRGroup *nota = QuickRep1->AddGroup(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
    auto *lista = new TReportSubReport(nota->Footer());
    lista->Width = u(718);
    lista->Height = 0;
    TCustomReport *r = lista->Report();
    r->DataSet = Q_Titulos;

    TQRBand *cabecalho = r->Band(TBandType::rbTitle);
    cabecalho->Height = u(26);
    quadro(cabecalho, 4, 3, 709, 20);
    rotulo(cabecalho, QStringLiteral("Número Título"), 288, 5, 140);
    rotulo(cabecalho, QStringLiteral("Valor Título"), 440, 5, 100, TAlignment::taRightJustify);
    rotulo(cabecalho, QStringLiteral("Valor Liquidado"), 584, 5, 100, TAlignment::taRightJustify);
    // Together with the detail's AfterPrint this shows the caption on the first row only: with
    // three titles the header turns it on, row 1 prints it, and rows 2 and 3 come out without it.
    // The header turns it on again for the next note.
    cabecalho->BeforePrint = [this](TReportBand *, bool &) { QRL_Referente->Visible = true; };

    TQRBand *titulo = r->Band(TBandType::rbDetail);
    titulo->Height = u(kAlturaTexto);
    QRL_Referente = rotulo(titulo, QStringLiteral("Nota Promissória referente ao(s) Título(s) :"), 14, 0, 270);
    campo(titulo, QStringLiteral("NUMERO_TITULO"), 288, 0, 140);
    campo(titulo, QStringLiteral("VALOR"), 440, 0, 100, TAlignment::taRightJustify)->DisplayFormat = QStringLiteral(",0.00");
    campo(titulo, QStringLiteral("VALOR_LIQUIDO"), 584, 0, 100, TAlignment::taRightJustify)->DisplayFormat = QStringLiteral(",0.00");
    titulo->AfterPrint = [this](TReportBand *) { QRL_Referente->Visible = false; };

    TQRBand *rodape = r->Band(TBandType::rbSummary);
    rodape->Height = u(8);
    linha(rodape, 0, 4, 718);
}

QString TF_RRelatorioNotaPromissoria::VencimentoPorExtenso(int dia, const QString &mes, int ano) const
{
    Extenso2->SetValue(dia);
    // The text is copied before the next SetValue, since day and year share the one Extenso2. The
    // method is const but does change that object's value.
    const QString diaPorExtenso = Extenso2->Text();
    Extenso2->SetValue(ano);
    return diaPorExtenso + QStringLiteral(" dia(s) do mês de ") + mes + QStringLiteral(" do ano de ") + Extenso2->Text();
}

void TF_RRelatorioNotaPromissoria::DivideEmDuasLinhas(const QString &texto, TQRLabel *primeira, TQRLabel *segunda)
{
    const QString enchimento = ReplicaTexto(QStringLiteral(" *"), 80);
    // The 300 repeats add 600 characters, so that even a short or empty text wraps into a second
    // line instead of leaving that label bare.
    const QStringList linhas = prn::wrapText(primeira->Font, texto + ReplicaTexto(QStringLiteral(" *"), 300), primeira->Width);
    primeira->Caption = oQueCabe(primeira, linhas.value(0) + enchimento);
    // Line two was broken at the first label's width, so a wider second label, such as 691 units
    // against 513 for the amount, needs the extra filler to reach its end. value(1) gives an empty
    // text if there is no such line.
    segunda->Caption = oQueCabe(segunda, linhas.value(1) + enchimento);
}

void TF_RRelatorioNotaPromissoria::AntesDaNota(TReportBand *, bool &)
{
    TQuery *q = Q_Relatorio;
    // The parameter changes with each note, so the query is closed, bound to the current title and
    // opened again; otherwise the footer would list the previous note's titles.
    Q_Titulos->Close();
    Q_Titulos->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->SetAsFloat(q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat());
    Q_Titulos->Open();
    const QString dia = q->FieldByName(QStringLiteral("DIA_VENCIMENTO"))->AsString();
    // Without a due date the words stay empty and both lines carry just the " *" filler, rather
    // than a sentence about day 0.
    const QString vencimento = dia.isEmpty() ? QString()
                                             : VencimentoPorExtenso(dia.toInt(), q->FieldByName(QStringLiteral("MES_VENCIMENTO"))->AsString(),
                                                                    q->FieldByName(QStringLiteral("ANO_VENCIMENTO"))->AsString().toInt());
    DivideEmDuasLinhas(vencimento, QRL_Vencimento1, QRL_Vencimento2);
    Extenso1->SetValue(q->FieldByName(QStringLiteral("VALOR"))->AsFloat());
    DivideEmDuasLinhas(Extenso1->Text(), QRL_Extenso1, QRL_Extenso2);
}

void ImprimeNotasPromissorias(const QList<double> &titulos, QWidget *owner)
{
    // Keys left under 0 by an earlier run would print as well, so they go first. With an empty
    // list the query finds no titles.
    LimpaClausulaIn(0);
    QVariantList chaves;
    for (double t : titulos)
        chaves << t;
    InsereClausulaIn(0, chaves);
    auto relatorio = std::make_unique<TF_RRelatorioNotaPromissoria>();
    relatorio->Q_Relatorio->Close();
    relatorio->Q_Relatorio->Open();
    // Declared after the report, so it is destroyed before it: the preview works on relatorio's
    // QuickRep1.
    auto preview = std::make_unique<TF_Preview>(owner);
    preview->Execute(relatorio->QuickRep1);
}
