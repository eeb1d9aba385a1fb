// The standard trade bill (duplicata de venda mercantil) of the slip service form: A4, one page
// per title with two identical copies of the bill, "1ª Via" above and "2ª Via" below.
#include "Classes/GBBoleto/U_EdocImpressaoBoleto.h"
#include "db/Query.h"
#include "module/Extenso.h"

namespace {

// A title related to the invoice carries its own value; so does a title related only to the
// invoice's order (the invoice total would bill the whole invoice on each of its titles).
QString selecao(bool daNota)
{
    // The two halves must stay disjoint: one joins on the relation's invoice, the other on its
    // order only where that invoice is null, so a relation row holding both keys comes out once.
    // These are inner joins, so a title without a matching collection kind, customer or company
    // drops out, although EC supplies no column.
    return QStringLiteral(
               "SELECT /*PRG# 9070*/ E.RAZAO_SOCIAL EMPRESA, E.ENDERECO || ' ' || E.NUMERO ENDERECO_EMPRESA, E.BAIRRO BAIRRO_EMPRESA,\n"
               "       E.CIDADE || '-' || E.UF || '             ' || 'Fone ' || E.FONE CIDADE_FONE_EMPRESA,\n"
               "       'Insc. CNPJ: ' || E.CGC || '             ' || 'Insc. Est.: ' || E.INSCRICAO_ESTADUAL CNPJ_INSC_EMPRESA,\n"
               "       NS.NOTA_SAIDA NUMERO_FATURA, NS.VALOR_TOTAL VALOR_FATURA, T.NUMERO_TITULO NUMERO_DUPLICATA, T.VALOR VALOR_DUPLICATA,\n"
               "       T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.DESCONTO, T.DATA_DESCONTO, C.RAZAO_SOCIAL SACADO,\n"
               "       C.ENDERECO || ' ' || C.NUMERO ENDERECO, C.CIDADE, C.UF, C.CEP, C.INSCRICAO_ESTADUAL, NOVRA.FORMATA_CNPJ(C.CGC) CNPJ,\n"
               "       NS.SEQUENCIAL_NOTA_SAIDA, T.SEQUENCIAL_TITULO_RECEBER, E.LOGOTIPO,\n"
               "       'Reconheço (cemos) a exatidão desta DUPLICATA DE VENDA MERCANTIL, na importância acima que pagarei à ' || E.RAZAO_SOCIAL ||\n"
               "       '., ou à sua ordem na praça e vencimento acima indicados.' MENSAGEM\n"
               "  FROM NOVRA_MAT.NOTA_SAIDA NS\n"
               "  JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON %1\n"
               "  JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER\n"
               "  JOIN NOVRA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
               "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
               "  JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
               " WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 8)\n"
               "   AND T.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM NOVRA.EMPRESAS_PERMITIDAS)\n")
        .arg(daNota ? QStringLiteral("RT.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA")
                    : QStringLiteral("RT.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO AND RT.SEQUENCIAL_NOTA_SAIDA IS NULL"));
}

// The part after the semicolon formats negative amounts; 1234.5 prints with grouped thousands and
// two decimals.
const QString kValor = QStringLiteral("#,0.00;-#,0.00");
// Lower-case mm is the month in this report mask; a QDate format would need MM.
const QString kData = QStringLiteral("dd/mm/yyyy");

QFont arial(double pontos, bool negrito = false, bool italico = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    f.setItalic(italico);
    return f;
}

// Draws one copy of the bill on a band. Positions are millimetres counted from the copy's own top
// edge, so the same layout serves both copies. The object is only needed while the layout is
// built; the components it creates stay on the band and read the current title when printed.
class Copia {
public:
    // Both pointers are borrowed. The TExtenso must live as long as the report, since the amount
    // in words is computed at print time.
    Copia(TReportBand *band, double topo, TExtenso *extenso) : b(band), y(topo), m_extenso(extenso) {}

    void monta(const QString &via)
    {
        // The outer frame takes the full printable width: 210 mm of A4 less two margins of 6.35
        // gives 197.3.
        quadro(0, 0, 197.3, 133.615);
        // Header: logo and the company.
        quadro(0, 0, 55, 30);
        auto *logo = new TReportDBImage(b, QStringLiteral("LOGOTIPO"));
        place(logo, 1.5, 1, 51.9, 28.0);
        logo->Stretch = true;
        quadro(55, 0, 142.3, 30);
        campo(QStringLiteral("EMPRESA"), 56, 1.5, 140, 6, arial(12, true, true), TAlignment::taCenter);
        campo(QStringLiteral("ENDERECO_EMPRESA"), 56, 8, 140, 5, arial(10, false, true), TAlignment::taCenter);
        campo(QStringLiteral("CIDADE_FONE_EMPRESA"), 56, 13, 140, 5, arial(10, false, true), TAlignment::taCenter);
        campo(QStringLiteral("CNPJ_INSC_EMPRESA"), 56, 18, 140, 5, arial(10, false, true), TAlignment::taCenter);
        rotulo(QStringLiteral("DATA DE EMISSÃO:"), 120, 24, 40, 5, arial(10, true));
        campo(QStringLiteral("DATA_EMISSAO"), 160, 24, 35, 5, arial(12, true), TAlignment::taRightJustify, kData);
        // Values.
        quadro(0, 30, 150, 20);
        // The 150 mm frame splits into 60 for the invoice, 60 for the bill and 30 for the due
        // date; the bank's box takes the remaining 47.3.
        rotulo(QStringLiteral("F A T U R A"), 0, 31, 60, 4, arial(10, true), TAlignment::taCenter);
        rotulo(QStringLiteral("Valor R$"), 0, 36, 30, 4, arial(10), TAlignment::taCenter);
        rotulo(QStringLiteral("Número"), 30, 36, 30, 4, arial(10), TAlignment::taCenter);
        // The invoice total stands beside the title's own value: an invoice of 900 split into
        // three titles of 300 prints 900 here and 300 under DUPLICATA on each of its three pages.
        campo(QStringLiteral("VALOR_FATURA"), 0, 42, 30, 5, arial(10), TAlignment::taRightJustify, kValor);
        campo(QStringLiteral("NUMERO_FATURA"), 30, 42, 30, 5, arial(10), TAlignment::taCenter);
        rotulo(QStringLiteral("D U P L I C A T A"), 60, 31, 60, 4, arial(10, true), TAlignment::taCenter);
        rotulo(QStringLiteral("Valor R$"), 60, 36, 30, 4, arial(10), TAlignment::taCenter);
        rotulo(QStringLiteral("N° Ordem"), 90, 36, 30, 4, arial(10), TAlignment::taCenter);
        campo(QStringLiteral("VALOR_DUPLICATA"), 60, 42, 30, 5, arial(10), TAlignment::taRightJustify, kValor);
        campo(QStringLiteral("NUMERO_DUPLICATA"), 90, 42, 30, 5, arial(10), TAlignment::taCenter);
        rotulo(QStringLiteral("VENCIMENTO"), 120, 31, 30, 4, arial(10, true), TAlignment::taCenter);
        campo(QStringLiteral("DATA_VENCIMENTO"), 120, 42, 30, 5, arial(11, true), TAlignment::taCenter, kData);
        quadro(150, 30, 47.3, 20);
        rotulo(QStringLiteral("Para uso da Instituição Financeira"), 151, 31, 45, 4, arial(8), TAlignment::taCenter);
        // Discount: the plain number.
        rotulo(QStringLiteral("Desconto de"), 2, 52, 22, 5, arial(10));
        campo(QStringLiteral("DESCONTO"), 24, 52, 25, 5, arial(10));
        rotulo(QStringLiteral("até"), 50, 52, 8, 5, arial(10));
        campo(QStringLiteral("DATA_DESCONTO"), 58, 52, 30, 5, arial(10), TAlignment::taLeftJustify, kData);
        // Payer.
        quadro(0, 58, 197.3, 32);
        linha(QStringLiteral("Nome Sacado:"), QStringLiteral("SACADO"), 60);
        linha(QStringLiteral("Endereço:"), QStringLiteral("ENDERECO"), 65);
        linha(QStringLiteral("Município:"), QStringLiteral("CIDADE"), 70);
        rotulo(QStringLiteral("Estado:"), 110, 70, 15, 5, arial(10), TAlignment::taRightJustify);
        campo(QStringLiteral("UF"), 126, 70, 10, 5, arial(10, true));
        rotulo(QStringLiteral("Cep:"), 140, 70, 10, 5, arial(10), TAlignment::taRightJustify);
        campo(QStringLiteral("CEP"), 151, 70, 30, 5, arial(10, true));
        // The place of payment is the customer's city, the same column as the row above.
        linha(QStringLiteral("Praça Pagto.:"), QStringLiteral("CIDADE"), 75);
        // The query has already formatted this number through NOVRA.FORMATA_CNPJ, so no mask is
        // given.
        linha(QStringLiteral("Insc. CNPJ N°:"), QStringLiteral("CNPJ"), 80);
        rotulo(QStringLiteral("Inscr. Est. N°:"), 110, 80, 28, 5, arial(10), TAlignment::taRightJustify);
        campo(QStringLiteral("INSCRICAO_ESTADUAL"), 139, 80, 50, 5, arial(10, true));
        // Amount in words.
        quadro(0, 90, 197.3, 12);
        rotulo(QStringLiteral("VALOR POR"), 2, 91, 25, 5, arial(10, true));
        rotulo(QStringLiteral("EXTENSO"), 2, 96, 25, 5, arial(10, true));
        auto *porExtenso = new TReportMemo(b);
        place(porExtenso, 30, 91, 165, 10);
        porExtenso->Font = arial(10);
        porExtenso->Alignment = TAlignment::taCenter;
        porExtenso->Stretch = true;
        porExtenso->WordWrap = true;
        // Copied to a local so that the lambda captures the pointer and not this: the Copia is a
        // temporary, gone long before printing.
        TExtenso *extenso = m_extenso;
        // Runs when the memo is printed, with the report's dataset on the title being printed.
        // Both copies share the one TExtenso, which works because the value is set immediately
        // before its text is read.
        porExtenso->OnPrint = [extenso](TReportComponent *c) {
            auto *memo = static_cast<TReportMemo *>(c);
            TDataSet *d = memo->Band()->Report()->DataSet;
            extenso->SetValue(d->FieldByName(QStringLiteral("VALOR_DUPLICATA"))->AsFloat());
            memo->Lines = QStringList{QStringLiteral("**") + extenso->Text() + QStringLiteral("**")};
        };
        // Acceptance and issuer.
        auto *mensagem = new TReportDBMemo(b, QStringLiteral("MENSAGEM"));
        place(mensagem, 2, 104, 193, 9);
        mensagem->Font = arial(10);
        mensagem->WordWrap = true;
        rotulo(QStringLiteral("Em ______/_______/_______"), 2, 115, 60, 5, arial(10));
        rotulo(QStringLiteral("Data do Aceite"), 2, 120, 60, 4, arial(8), TAlignment::taCenter);
        traco(110, 119, 80);
        rotulo(QStringLiteral("Assinatura do Sacado"), 110, 120, 80, 4, arial(8), TAlignment::taCenter);
        campo(QStringLiteral("EMPRESA"), 2, 125, 120, 5, arial(12, true), TAlignment::taCenter);
        traco(130, 128, 60);
        rotulo(QStringLiteral("Assinatura do emitente"), 130, 129, 60, 4, arial(8), TAlignment::taCenter);
        // The copy label sits below the frame, which ends at 133.615. In the second copy it ends
        // at 141.023 + 134 + 3 = 278.023, just within the band's 278.871.
        rotulo(via, 175, 134, 22, 3, arial(6, true), TAlignment::taRightJustify);
    }

private:
    // Only the vertical position is shifted by the copy's origin: top 30 becomes 171.023 in the
    // second copy.
    template <class T> void place(T *c, double left, double top, double width, double height)
    {
        c->Left = left;
        c->Top = y + top;
        c->Width = width;
        c->Height = height;
    }
    void quadro(double left, double top, double width, double height)
    {
        auto *s = new TReportShape(b, TShapeType::stRectangle);
        place(s, left, top, width, height);
    }
    void traco(double left, double top, double width)
    {
        auto *s = new TReportShape(b, TShapeType::stHorLine);
        place(s, left, top, width, 0.5);
    }
    void rotulo(const QString &texto, double left, double top, double width, double height, const QFont &f,
                TAlignment a = TAlignment::taLeftJustify)
    {
        auto *l = new TReportLabel(b, texto);
        place(l, left, top, width, height);
        l->Font = f;
        l->Alignment = a;
    }
    // The column must be an alias of the query in selecao, such as SACADO rather than
    // RAZAO_SOCIAL. Without a mask DisplayFormat is left empty.
    void campo(const QString &coluna, double left, double top, double width, double height, const QFont &f,
               TAlignment a = TAlignment::taLeftJustify, const QString &formato = QString())
    {
        auto *t = new TReportDBText(b, coluna);
        place(t, left, top, width, height);
        t->Font = f;
        t->Alignment = a;
        t->DisplayFormat = formato;
    }
    // The label ends at 30 and the value at 109, which leaves the space from 110 on for a second
    // pair on the same row, as Estado and Inscr. Est. use.
    void linha(const QString &rotuloTexto, const QString &coluna, double top)
    {
        rotulo(rotuloTexto, 2, top, 28, 5, arial(10), TAlignment::taRightJustify);
        campo(coluna, 31, top, 78, 5, arial(10, true));
    }

    TReportBand *b;
    double y;
    TExtenso *m_extenso;
};

}  // namespace

// Only builds the query and the layout; nothing is opened or printed here. Each call creates new
// objects and overwrites the pointers, so one call per form is enough.
void TF_eDocImpressaoBoleto::CriaRelatorioDuplicata()
{
    Q_Duplicata = new TQuery(this);
    Q_Duplicata->setObjectName(QStringLiteral("Q_Duplicata"));
    Q_Duplicata->SetDatabaseName(QStringLiteral("Data_Base"));
    // The union is wrapped as X so that the sort covers both halves by alias. Bills of one
    // customer come together, then by invoice and due date, which keeps instalments in sequence.
    Q_Duplicata->SQL.SetText(QStringLiteral("SELECT * FROM (\n") + selecao(true) + QStringLiteral("UNION ALL\n") + selecao(false) +
                             QStringLiteral(") X ORDER BY X.SACADO, X.NUMERO_FATURA, X.DATA_VENCIMENTO"));
    ppRpDuplicata = new TCustomReport(this);
    ppRpDuplicata->setObjectName(QStringLiteral("ppRpDuplicata"));
    ppRpDuplicata->DataSet = Q_Duplicata;
    ppRpDuplicata->ReportTitle = QStringLiteral("Duplicata");
    ppRpDuplicata->Page.LeftMargin = ppRpDuplicata->Page.RightMargin = 6.35;
    ppRpDuplicata->Page.TopMargin = ppRpDuplicata->Page.BottomMargin = 6.35;
    auto *extenso = new TExtenso(this);
    TReportBand *detalhe = ppRpDuplicata->Band(TBandType::rbDetail);
    // Room for both copies: the second frame ends at 141.023 + 133.615 = 274.638 and its label at
    // 278.023. A4 less the margins leaves 284.3 mm, so a second band does not fit and each title
    // gets its own page.
    detalhe->Height = 278.871;
    Copia(detalhe, 0, extenso).monta(QStringLiteral("1ª Via"));
    Copia(detalhe, 141.023, extenso).monta(QStringLiteral("2ª Via"));
}
