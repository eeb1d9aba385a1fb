// The document without fiscal validity of the selected notes whose category issues one: the note
// with its titles ("Fatura"), products and transport, on screen through the shared preview.
#include "billing/U_nota_faturada.h"
#include "framework/U_Preview.h"
#include "module/U_NOVRA.h"

namespace {

// Shared by kSqlDoc and by the UPDATE run after printing, so both pick notes by one rule; change
// it here and both follow. The text relies on the aliases NS and P, and stops before any ORDER BY
// so that a sort or a closing parenthesis can be added. The note's own category wins over the
// order's: a note without one whose order has category 7 is judged by category 7. No category, or
// an empty flag, counts as 0 and leaves the note out.
const QString kSemValidade = QStringLiteral(
    " WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0)\n"
    "   AND NVL((SELECT CP.GERA_DOC_SEM_VALIDADE_FISCAL FROM NOVRA_VEN.CATEGORIA_PEDIDO CP\n"
    "             WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(NS.SEQUENCIAL_CATEGORIA_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO)), 0) = 1\n");

// Built from kSemValidade while the file's constants are initialized, so it has to stay below it.
// The left joins keep a note that lacks an order, a carrier or a ROMANEIO row; company and
// customer are required. Optional address parts bring their own separator: street "Rua A", number
// 10 and district "Centro" give "Rua A, 10 - Centro", and without a number "Rua A - Centro".
// HORA_SAIDA is the database clock when the query opens, not a stored time. The plate comes from
// the note first, then from ROMANEIO.
const QString kSqlDoc = QStringLiteral(
                            "SELECT /*PRG#4492*/ NS.SEQUENCIAL_NOTA_SAIDA, LPAD(TO_CHAR(NS.NOTA_SAIDA), 8, '0') NUMERO, NS.SERIE,\n"
                            "       NS.DATA_EMISSAO, NS.DATA_SAIDA, TO_CHAR(SYSDATE, 'HH24:MI') HORA_SAIDA, E.RAZAO_SOCIAL NOME_EMPRESA,\n"
                            "       CONCAT(CONCAT(E.ENDERECO, DECODE(E.NUMERO, NULL, NULL, ', ' || E.NUMERO)), DECODE(E.BAIRRO, NULL, NULL, ' - ' || E.BAIRRO)) "
                            "LINHA1_EMPRESA,\n"
                            "       CONCAT(CONCAT(CONCAT(CONCAT('CEP ', E.CEP), ' - '), CONCAT(E.CIDADE, ' - ')), E.UF) LINHA2_EMPRESA,\n"
                            "       CONCAT(CONCAT(CONCAT('Fone ', E.FONE), '  Fax '), E.FAX) LINHA3_EMPRESA,\n"
                            "       C.RAZAO_SOCIAL NOME_CLIENTE, C.CGC CNPJ_CLIENTE, CONCAT(C.ENDERECO, DECODE(C.NUMERO, NULL, NULL, ', ' || C.NUMERO)) "
                            "ENDERECO_CLIENTE,\n"
                            "       C.BAIRRO BAIRRO_CLIENTE, C.CEP CEP_CLIENTE, C.CIDADE CIDADE_CLIENTE, C.FONE FONE_CLIENTE, C.UF UF_CLIENTE,\n"
                            "       C.INSCRICAO_ESTADUAL IE_CLIENTE, T.RAZAO_SOCIAL NOME_TRANSPORTADORA, T.CGC CNPJ_TRANSPORTADORA,\n"
                            "       T.ENDERECO ENDERECO_TRANSPORTADORA, T.CIDADE CIDADE_TRANSPORTADORA, T.UF UF_TRANSPORTADORA,\n"
                            "       T.INSCRICAO_ESTADUAL IE_TRANSPORTADORA, DECODE(NS.TIPO_FRETE, 'C', 1, 'F', 2) FRETE_POR_CONTA,\n"
                            "       NVL(NS.PLACA_VEICULO, R.PLACA_VEICULO) PLACA, NVL(NS.UF_PLACA, R.UF_PLACA) UF_PLACA,\n"
                            "       NS.QUANTIDADE_VOLUMES, NS.ESPECIE_VOLUMES, NS.MARCA, NS.PESO_BRUTO, NS.PESO_LIQUIDO, NS.TOTAL_PRODUTOS, NS.VALOR_TOTAL\n"
                            "  FROM NOVRA_MAT.NOTA_SAIDA NS\n"
                            "  JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA\n"
                            "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
                            "  LEFT JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
                            "  LEFT JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NS.SEQUENCIAL_TRANSPORTADORA\n"
                            "  LEFT JOIN NOVRA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO\n") +
                        kSemValidade + QStringLiteral(" ORDER BY NS.NOTA_SAIDA");

// Units m2 and lt, in either case, are charged by quantity, other units by weight, with the
// quantity standing in when the weight is null. At a price of 4, an item of quantity 10 and weight
// 25.5 totals 102.00; without the weight it totals 40.00; as 10 m2 it is 40.00 whatever the
// weight. The unit itself falls back on the product's. MIN keeps the tax subquery to a single
// value, since Oracle rejects a scalar subquery that returns several rows.
const QString kSqlItem = QStringLiteral(
    "SELECT /*PRG#4492*/ PR.CODIGO_PRODUTO, PR.DESCRICAO, I.QUANTIDADE, NVL(I.UNIDADE, PR.CODIGO_UNIDADE_MEDIDA) UNIDADE,\n"
    "       CASE WHEN LOWER(NVL(I.UNIDADE, PR.CODIGO_UNIDADE_MEDIDA)) IN ('m2', 'lt') THEN I.QUANTIDADE ELSE I.PESO END PESO,\n"
    "       I.VALOR_UNITARIO, I.ALIQUOTA_ICMS ALIQUOTA_ICMS_NFE,\n"
    "       (SELECT MIN(G.CODIGO_SITUACAO_TRIBUTARIA) FROM NOVRA_VEN.ITEM_GRUPO_ICMS G WHERE G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS\n"
    "           AND G.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO) SITUACAO_ICMS,\n"
    "       ROUND(NVL(CASE WHEN LOWER(NVL(I.UNIDADE, PR.CODIGO_UNIDADE_MEDIDA)) IN ('m2', 'lt') THEN I.QUANTIDADE ELSE NVL(I.PESO, I.QUANTIDADE) END, 0)\n"
    "             * NVL(I.VALOR_UNITARIO, 0), 2) TOTAL\n"
    "  FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO I\n"
    "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
    "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota ORDER BY PR.CODIGO_PRODUTO");

// A title belongs to the note when a relation row names the note, or names no note but names its
// order. The IN test keeps a title from repeating when several relation rows lead to it. The value
// is converted with the index of the issue date: 100 at an index of 5.2 gives 520, and a null
// index counts as 1. A missing collection species yields ' ', which the due date test below takes
// as the current date.
const QString kSqlTit = QStringLiteral(
    "SELECT /*PRG#4492*/ T.NUMERO_TITULO NDUP, NVL(EC.IMPRESSAO_VENCIMENTO_FAT, ' ') IMPRESSAO_VENCIMENTO_FAT,\n"
    "       T.DATA_VENCIMENTO, T.DATA_VENCIMENTO_ORIGINAL,\n"
    "       T.VALOR * NVL(NOVRA_FIN.VALOR_INDICE(T.CODIGO_INDICE, NS.DATA_EMISSAO), 1) VDUP\n"
    "  FROM NOVRA_FIN.TITULO_RECEBER T\n"
    "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota\n"
    "  LEFT JOIN NOVRA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
    " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT RT.SEQUENCIAL_TITULO_RECEBER FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
    "        WHERE RT.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
    "           OR (RT.SEQUENCIAL_NOTA_SAIDA IS NULL AND RT.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO))\n"
    " ORDER BY T.NUMERO_TITULO");

// The part after the semicolon formats negative amounts. Passing this to campo also right-aligns
// the field.
const QString kValor = QStringLiteral("#,0.00;-#,0.00");

// Returns the label so that the caller can go on to set its font or its OnPrint handler.
TReportLabel *rotulo(TReportBand *band, const QString &texto, double left, double top, double width)
{
    auto *l = new TReportLabel(band, texto);
    l->Left = left;
    l->Top = top;
    l->Width = width;
    return l;
}

// The name must match a column or alias of the data set behind the band's report: Q_Doc for the
// note's header and footer, Q_Tit or Q_Item inside the subreports.
TReportDBText *campo(TReportBand *band, const char *nome, double left, double top, double width, const QString &formato = QString())
{
    auto *t = new TReportDBText(band, QString::fromLatin1(nome));
    t->Left = left;
    t->Top = top;
    t->Width = width;
    t->DisplayFormat = formato;
    // A format implies a number and right alignment, except for this one date pattern. A date
    // field given another pattern would be aligned like an amount.
    if (!formato.isEmpty() && formato != QLatin1String("dd/mm/yyyy"))
        t->Alignment = TAlignment::taRightJustify;
    return t;
}

}  // namespace

// Builds the queries and the layout once; the data is read later by the handlers set here. The
// report's BeforePrint opens Q_Doc, the note header's BeforePrint opens the titles and products of
// that note, and AfterPrint updates the notes' status. It has to run before ImprimeDocSemValidade,
// which hands ppReport_Doc to the preview.
void TF_Nota_Faturada::criaDocumentoSemValidade()
{
    Q_Doc = NovaQuery(this, QStringLiteral("Q_Doc"), kSqlDoc);
    Q_Item = NovaQuery(this, QStringLiteral("Q_Item"), kSqlItem);
    Q_Tit = NovaQuery(this, QStringLiteral("Q_Tit"), kSqlTit);
    TppReport *r = ppReport_Doc = new TppReport(this);
    r->setObjectName(QStringLiteral("ppReport_Doc"));
    r->DataSet = Q_Doc;
    r->ReportTitle = QStringLiteral("Documento sem validade fiscal");

    // The group breaks on the note's key, not on its printed number, so two notes with the same
    // number in different series stay apart. NewPage starts each note on its own page.
    TppGroup *nota = r->AddGroup(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
    nota->NewPage = true;
    TReportBand *h = nota->Header();
    h->Height = 62;
    // Stays without a picture until the report's BeforePrint loads it. Stretch with KeepAspect
    // fits a logo of another size into the 30 by 18 box without distorting it.
    auto *logo = new TReportImage(h);
    logo->Width = 30;
    logo->Height = 18;
    logo->Stretch = true;
    logo->KeepAspect = true;
    campo(h, "NOME_EMPRESA", 35, 0, 110)->Font.setBold(true);
    campo(h, "LINHA1_EMPRESA", 35, 5, 110);
    campo(h, "LINHA2_EMPRESA", 35, 10, 110);
    campo(h, "LINHA3_EMPRESA", 35, 15, 110);
    rotulo(h, QStringLiteral("No."), 150, 0, 10);
    campo(h, "NUMERO", 160, 0, 30);
    rotulo(h, QStringLiteral("Série"), 150, 5, 10);
    campo(h, "SERIE", 160, 5, 30);
    rotulo(h, QStringLiteral("Destinatário"), 0, 22, 40)->Font.setBold(true);
    rotulo(h, QStringLiteral("Nome / Razão Social"), 0, 27, 40);
    campo(h, "NOME_CLIENTE", 40, 27, 100);
    rotulo(h, QStringLiteral("Data da emissão"), 145, 27, 28);
    campo(h, "DATA_EMISSAO", 173, 27, 20, QStringLiteral("dd/mm/yyyy"));
    rotulo(h, QStringLiteral("C N P J / C P F"), 0, 32, 40);
    campo(h, "CNPJ_CLIENTE", 40, 32, 50);
    rotulo(h, QStringLiteral("Endereço"), 0, 37, 40);
    campo(h, "ENDERECO_CLIENTE", 40, 37, 100);
    rotulo(h, QStringLiteral("Bairro / Distrito"), 0, 42, 40);
    campo(h, "BAIRRO_CLIENTE", 40, 42, 50);
    rotulo(h, QStringLiteral("CEP"), 95, 42, 10);
    campo(h, "CEP_CLIENTE", 105, 42, 30);
    rotulo(h, QStringLiteral("Município"), 0, 47, 40);
    campo(h, "CIDADE_CLIENTE", 40, 47, 50);
    rotulo(h, QStringLiteral("Fone / Fax"), 95, 47, 20);
    campo(h, "FONE_CLIENTE", 115, 47, 30);
    rotulo(h, QStringLiteral("U. F."), 150, 47, 10);
    campo(h, "UF_CLIENTE", 160, 47, 10);
    rotulo(h, QStringLiteral("Inscrição Estadual"), 0, 52, 40);
    campo(h, "IE_CLIENTE", 40, 52, 50);
    rotulo(h, QStringLiteral("Data saída"), 95, 52, 20);
    campo(h, "DATA_SAIDA", 115, 52, 25, QStringLiteral("dd/mm/yyyy"));
    rotulo(h, QStringLiteral("Hora da saída"), 145, 52, 25);
    campo(h, "HORA_SAIDA", 170, 52, 20);
    rotulo(h, QStringLiteral("Fatura"), 0, 57, 40)->Font.setBold(true);

    // Titles and products are read again for the note about to print.
    h->BeforePrint = [this](TReportBand *, bool &) {
        // Both queries are closed first because a new parameter value takes effect on the next
        // Open. Doing this in the group header has them positioned on the right note before the
        // detail band runs its subreports. The key travels as a double, which holds whole numbers
        // exactly up to 2^53.
        for (TQuery *q : {Q_Tit, Q_Item}) {
            q->Close();
            q->ParamByName(QStringLiteral("sequencial_nota"))->SetAsFloat(Q_Doc->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
            q->Open();
        }
    };
    // Q_Doc gives one row per note, so this band serves as a frame for the two lists: titles at
    // the top, products from 7 down.
    TReportBand *d = r->Band(TBandType::rbDetail);
    d->Height = 30;
    auto *titulos = new TReportSubReport(d);
    titulos->Width = 100;
    titulos->Height = 5;
    TCustomReport *rt = titulos->Report();
    rt->DataSet = Q_Tit;
    TReportBand *td = rt->Band(TBandType::rbDetail);
    td->Height = 5;
    campo(td, "NDUP", 0, 0, 30);
    // The due date printed is the original one for species that print it ("O").
    auto *vencimento = rotulo(td, QString(), 30, 0, 25);
    // Runs for every title row and reads the current record of Q_Tit. A plain label is used
    // because the column to show changes from row to row, which a field bound to one column can't
    // do.
    vencimento->OnPrint = [this, vencimento](TReportComponent *) {
        const bool original = Q_Tit->FieldByName(QStringLiteral("IMPRESSAO_VENCIMENTO_FAT"))->AsString() == QLatin1String("O");
        TField *f = Q_Tit->FieldByName(original ? QStringLiteral("DATA_VENCIMENTO_ORIGINAL") : QStringLiteral("DATA_VENCIMENTO"));
        // A null date leaves the label blank. Qt needs capital MM for the month, as mm means
        // minutes there, unlike in the display formats passed to campo.
        vencimento->Caption = f->IsNull() ? QString() : f->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    };
    campo(td, "VDUP", 60, 0, 30, kValor);
    auto *produtos = new TReportSubReport(d);
    produtos->Top = 7;
    produtos->Width = r->PrintableWidth();
    produtos->Height = 5;
    TCustomReport *rp = produtos->Report();
    rp->DataSet = Q_Item;
    TReportBand *pt = rp->Band(TBandType::rbTitle);
    pt->Height = 10;
    rotulo(pt, QStringLiteral("Dados do Produto"), 0, 0, 60)->Font.setBold(true);
    // One entry drives both the heading in the title band and the field in the detail band, so a
    // column is moved or widened in one place.
    struct Coluna {
        const char *titulo, *campo;
        double left, width;
        bool valor;
    };
    // Columns must not overlap: the weight runs from 90 to 110, the unit from 112 to 124, the unit
    // price from 126 to 156 and the total from 158 to 190.
    const Coluna colunas[] = {{"Cód. Prod.", "CODIGO_PRODUTO", 0, 18, false},  {"Descrição dos Produtos", "DESCRICAO", 18, 72, false},
                              {"Peso", "PESO", 90, 20, true},                  {"Unid.", "UNIDADE", 112, 12, false},
                              {"Valor Unitário", "VALOR_UNITARIO", 126, 30, true}, {"Valor Total", "TOTAL", 158, 32, true}};
    TReportBand *pd = rp->Band(TBandType::rbDetail);
    pd->Height = 5;
    // Headings hold accented letters and are decoded as UTF-8, while the column names are plain
    // ASCII. The headings sit at 5, below the bold section title at 0.
    for (const Coluna &c : colunas) {
        rotulo(pt, QString::fromUtf8(c.titulo), c.left, 5, c.width);
        campo(pd, c.campo, c.left, 0, c.width, c.valor ? kValor : QString());
    }
    TReportBand *ps = rp->Band(TBandType::rbSummary);
    ps->Height = 6;
    rotulo(ps, QStringLiteral("Valor Total de Produtos"), 110, 1, 45);
    // Left 158 and width 32 repeat the "Valor Total" column of the table above, so the total lines
    // up under it; move both together.
    auto *total = new TReportDBCalc(ps, QStringLiteral("TOTAL"));
    total->Left = 158;
    total->Top = 1;
    total->Width = 32;
    total->DisplayFormat = kValor;
    total->Alignment = TAlignment::taRightJustify;

    TReportBand *f = nota->Footer();
    f->Height = 36;
    rotulo(f, QStringLiteral("Transportador / Volumes Transportados"), 0, 2, 90)->Font.setBold(true);
    rotulo(f, QStringLiteral("Nome / Razão Social"), 0, 7, 35);
    campo(f, "NOME_TRANSPORTADORA", 35, 7, 70);
    rotulo(f, QStringLiteral("Frete por conta"), 108, 7, 28);
    campo(f, "FRETE_POR_CONTA", 136, 7, 6);
    // Explains the digits that kSqlDoc derives from TIPO_FRETE: 'C' becomes 1 and 'F' becomes 2.
    // Any other value leaves the field empty.
    rotulo(f, QStringLiteral("1 - Emitente  2 - Destinatário"), 142, 7, 48);
    rotulo(f, QStringLiteral("Placa"), 0, 12, 12);
    campo(f, "PLACA", 12, 12, 25);
    rotulo(f, QStringLiteral("UF"), 40, 12, 8);
    campo(f, "UF_PLACA", 48, 12, 10);
    rotulo(f, QStringLiteral("C N P J / C P F"), 60, 12, 28);
    campo(f, "CNPJ_TRANSPORTADORA", 88, 12, 45);
    rotulo(f, QStringLiteral("Endereço"), 0, 17, 18);
    campo(f, "ENDERECO_TRANSPORTADORA", 18, 17, 70);
    rotulo(f, QStringLiteral("Município"), 90, 17, 18);
    campo(f, "CIDADE_TRANSPORTADORA", 108, 17, 40);
    rotulo(f, QStringLiteral("UF"), 150, 17, 8);
    campo(f, "UF_TRANSPORTADORA", 158, 17, 10);
    rotulo(f, QStringLiteral("Inscrição Estadual"), 0, 22, 32);
    campo(f, "IE_TRANSPORTADORA", 32, 22, 40);
    rotulo(f, QStringLiteral("Quantidade"), 0, 27, 20);
    campo(f, "QUANTIDADE_VOLUMES", 20, 27, 15, QStringLiteral("#,0"));
    rotulo(f, QStringLiteral("Espécie"), 38, 27, 15);
    campo(f, "ESPECIE_VOLUMES", 53, 27, 25);
    rotulo(f, QStringLiteral("Marca"), 80, 27, 12);
    campo(f, "MARCA", 92, 27, 20);
    rotulo(f, QStringLiteral("Número"), 114, 27, 15);
    rotulo(f, QStringLiteral("Peso Bruto"), 0, 32, 20);
    campo(f, "PESO_BRUTO", 20, 32, 25, kValor);
    rotulo(f, QStringLiteral("Peso Líquido"), 50, 32, 22);
    campo(f, "PESO_LIQUIDO", 72, 32, 25, kValor);

    bool logoCarregado = false;
    // The flag is captured by value in a mutable lambda, so it lives on in the handler between
    // runs; a reference would dangle once this method returns. Q_Doc is reopened on every run
    // because the notes under key 0 change with each selection.
    r->BeforePrint = [this, logo, logoCarregado](TCustomReport *) mutable {
        Q_Doc->Close();
        Q_Doc->Open();
        if (logo->Visible && !logoCarregado) {
            try {
                // A failed load is swallowed on purpose of printing: the document comes out
                // without its logo instead of being stopped.
                if (std::unique_ptr<QImage> img = LogotipoEmpresa())
                    logo->Picture = *img;
            } catch (...) {
            }
            // Also set after a failed or empty load, so the logo is tried once per form and not at
            // every run.
            logoCarregado = true;
        }
    };
    // The notes the document was made for count as printed.
    r->AfterPrint = [](TCustomReport *) {
        // Repeats the note and order joins because kSemValidade needs both aliases. The rows under
        // key 0 must still be the ones the document was made from when this runs. Selected notes
        // whose category issues no such document keep their status.
        auto q = NovaConsulta(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA IN (\n"
                                             "SELECT NS.SEQUENCIAL_NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA NS\n"
                                             "  LEFT JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n") +
                              kSemValidade + QLatin1Char(')'));
        q->ExecSQL();
    };
}

// Passes the selection to the report through the rows of key 0. Notes of other categories may be
// included, since kSqlDoc filters them out; an empty selection leaves Q_Doc without rows.
void TF_Nota_Faturada::ImprimeDocSemValidade(const std::vector<TBookmark> &selecao)
{
    // The selected notes under key 0, whatever the business line.
    LimpaClausulaIn(0);
    // The loop moves the form's own cursor, so the user's row is remembered, and the controls are
    // detached to keep the grid from following each jump.
    const TBookmark atual = Q_Nota_Fiscal->GetBookmark();
    Q_Nota_Fiscal->DisableControls();
    for (TBookmark b : selecao) {
        Q_Nota_Fiscal->GotoBookmark(b);
        InsereClausulaIn(0, Q_Nota_Fiscal->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    }
    // The row is restored before the controls are enabled again, so the grid comes back where the
    // user left it.
    Q_Nota_Fiscal->GotoBookmark(atual);
    Q_Nota_Fiscal->EnableControls();
    auto *preview = new TF_Preview(this);
    // The preview is deleted on both paths, and an error still reaches the caller.
    try {
        preview->Execute(ppReport_Doc);
    } catch (...) {
        delete preview;
        throw;
    }
    delete preview;
}
