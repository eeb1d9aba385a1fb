/*
 * Prints outgoing notes by row and column on a form, one class serving an old and a new column
 * set. executa opens the notes of the list, sets up the text printer and hands nota to
 * layout::PaginasDasNotas. nota settles the number first, because header, title line and foot
 * print F->numero_nota_inicial, then prints items and totals. The item rows share linha and
 * transportado with quebra, which is given continuacao and cabecalho as its page steps. Fields
 * come from the current row of Q_Imprime_Nota, so that query must stay on its note until nota
 * returns.
 */
#include "layouts/U_ImpressaoNotaSaidaLodrinha.h"

#include "billing/U_nota_faturada.h"
#include "db/Database.h"
#include "layouts/NotaSaidaTexto.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/Settings.h"
#include "vcl/Dialogs.h"

#include <optional>

namespace {

const QString kMoeda = QStringLiteral("###,###,##0.00");
// Item lines 19 to 38, the brought-forward line of a continuation page among them.
const int kLinhasItens = 20;
const int kPrimeiraLinha = 18;  // the line above the first item line

// Item columns from the tax situation on; the new form moves them left and adds the IPI.
struct Colunas {
    // Left edges of the columns, except largAliq, which is the width the ICMS rate is
    // right-aligned in. A zero aliqIpi means the form has no IPI columns, and itens then skips
    // both of them.
    int cst, un, peso, unit, total, aliq, largAliq, aliqIpi, valorIpi;
};
// The last column ends on the paper's last one in both sets: here the rate starts at 133 with
// width 5 and ends at 137, and in kNovo the IPI value starts at 129 with width 9 and also ends at
// 137.
const Colunas kAntigo{89, 93, 95, 107, 122, 133, 5, 0, 0};
const Colunas kNovo{80, 88, 89, 96, 111, 123, 3, 127, 129};

// The form's own note list; the recipient from the note's rural property where it has one.
QString sqlNotas(const QString &base, const QString &binds)
{
    // The base statement becomes the inline view N with one more AND appended, so it must end
    // inside its WHERE clause, with no ORDER BY after it. Both markers are filled by a single arg
    // call, so a percent sign with a digit inside base is not taken for a marker. NVL works field
    // by field: a property without a telephone still shows the customer's. For UF 'EX' the
    // document, registration, telephone, CEP and UF come back null.
    return QStringLiteral(
               "SELECT /*PRG#4492*/ N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.SEQUENCIAL_PEDIDO, N.CODIGO_EMPRESA, N.SITUACAO,\n"
               "       NS.CODIGO_CLIENTE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
               "       NVL(PR.ENDERECO, C.ENDERECO || ' ' || C.NUMERO) ENDERECO_CLIENTE, NVL(PR.BAIRRO, C.BAIRRO) BAIRRO_CLIENTE,\n"
               "       DECODE(C.UF, 'EX', NULL, NVL(PR.CNPJ, NOVRA.SO_NUMERO(C.CGC))) CGC_CLIENTE,\n"
               "       DECODE(C.UF, 'EX', NULL, NVL(PR.INSCRICAO_ESTADUAL, C.INSCRICAO_ESTADUAL)) INSCRICAO_ESTADUAL_CLIENTE,\n"
               "       DECODE(C.UF, 'EX', NULL, NVL(PR.TELEFONE, C.FONE)) FONE_CLIENTE, NVL(PR.CIDADE, C.CIDADE) CIDADE_CLIENTE,\n"
               "       DECODE(C.UF, 'EX', NULL, NVL(PR.CEP, C.CEP)) CEP_CLIENTE, DECODE(C.UF, 'EX', NULL, NVL(PR.UF, C.UF)) UF_CLIENTE,\n"
               "       PR.CNPJ CNPJ_PR, N.DATA_EMISSAO, N.DATA_SAIDA, N.DESCRICAO_NATUREZA_OPERACAO, N.CODIGO_NATUREZA_OPERACAO,\n"
               "       P.OBSERVACAO_NOTA, NS.OBSERVACOES, N.BASE_ICMS, N.IMPOSTO_ICMS, N.BASE_ICMS_SUBSTITUICAO, N.IMPOSTO_ICMS_SUBSTITUICAO,\n"
               "       N.TOTAL_PRODUTOS, N.FRETE, N.VALOR_TOTAL, NS.VALOR_ICMS_FRETE, NS.TIPO_TRANSPORTE, N.TIPO_FRETE,\n"
               "       N.RAZAO_SOCIAL_TRANSPORTADORA, N.PLACA_VEICULO, N.UF_TRANSPORTADORA, N.CGC_TRANSPORTADORA, N.ENDERECO_TRANSPORTADORA,\n"
               "       N.CIDADE_TRANSPORTADORA, N.INSCRICAO_ESTADUAL_TRANSP, N.QUANTIDADE_VOLUMES, N.ESPECIE_VOLUMES, N.PESO_BRUTO,\n"
               "       N.PESO_LIQUIDO, N.NUMERO_PEDIDO, P.PEDIDO_CLIENTE, R.NOME_FANTASIA REPRESENTANTE_FANTASIA\n"
               "  FROM (%1\n"
               "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (%2)) N\n"
               "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
               "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
               "  LEFT JOIN NOVRA_COOP.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = NS.ID_PROPRIEDADE_RURAL\n"
               "  LEFT JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
               "  LEFT JOIN NOVRA_VEN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = NVL(NS.CODIGO_REPRESENTANTE, P.CODIGO_REPRESENTANTE)\n"
               " ORDER BY N.NOTA_SAIDA")
        .arg(base.trimmed(), binds);
}

// One object serves a whole run, so what belongs to a single note (linha, usadas, transportado,
// quebra) is set again at the start of itens. The form and its printer are only pointed to, never
// deleted here.
class Lodrinha {
public:
    Lodrinha(TF_Nota_Faturada *f, bool novo) : F(f), P(f->RDprint1), novo(novo), col(novo ? kNovo : kAntigo) {}
    void executa();

private:
    TF_Nota_Faturada *F;
    TRDprint *P;
    bool novo;
    Colunas col;
    // The last row used, not the next free one: it is advanced before an item is printed.
    int linha = 0;
    int usadas = 0;         // item lines of the current page
    // Product value printed so far in the note; a page break does not reset it, only a new note
    // does.
    double transportado = 0;
    // Empty until itens fills it, so proximaLinha must not be called before that.
    std::optional<layout::QuebraDeFolha> quebra;

    TField *n(const char *c) const { return F->Q_Imprime_Nota->FieldByName(QString::fromLatin1(c)); }
    QString s(const char *c) const { return n(c)->AsString(); }
    double d(const char *c) const { return n(c)->AsFloat(); }

    QString numero() const;
    void nota();
    void numeraNota();
    void cabecalho();
    void titulo();
    void itens();
    void proximaLinha();
    static layout::LinhasTransporte transporte();
    void continuacao();
    void rodape();
    void fechamento();
};

// The shortest decimal text of the number, its last six digits when longer.
QString Lodrinha::numero() const
{
    // The fraction is dropped and no zeros are put in front: 42 prints as "42" and 1234567 as
    // "234567". titulo prints the number uncut instead.
    const QString t = QString::number(qint64(F->numero_nota_inicial));
    return t.size() > 6 ? t.right(6) : t;
}

void Lodrinha::executa()
{
    // The form's list as bound numbers; an empty one prints nothing.
    const QString base = F->sql_impressao;
    // The lambda receives the placeholders made for the list and returns the full statement; on
    // false the printer has not been touched yet.
    if (!layout::AbreNotasDaLista(F, [&base](const QString &binds) { return sqlNotas(base, binds); }))
        return;
    TQuery *q = F->Q_Imprime_Nota;
    P->FonteTamanhoPadrao = TFonteTamanho::S17cpp;
    // 68 lines at 8 per inch make a form 8.5 inches high; the row numbers used below, up to 64,
    // count on this.
    P->TamanhoQteLinhas = 68;
    P->TamanhoQteLPP = TLpp::Oito;
    P->TamanhoQteColunas = 137;
    // Only the new form switches this on; the old one leaves the property as it finds it.
    if (novo)
        P->UsaGerenciadorImpr = true;
    P->Descartar();
    P->Abrir();
    // The document is opened once around the loop, so nota must neither open nor close the printer
    // itself.
    layout::PaginasDasNotas(P, q, [this] { nota(); });
    P->Fechar();
}

// A note not yet printed gets its number and is stored with it in one transaction, under the
// numbering lock; a printed one keeps its number.
void Lodrinha::numeraNota()
{
    // With form control on, the number already in numero_nota_inicial is printed and nothing is
    // stored.
    if (F->controla_formulario != 0)
        return;
    if (s("SITUACAO") == QLatin1String("I")) {
        F->numero_nota_inicial = d("NOTA_SAIDA");
        return;
    }
    TDatabase *db = F->Q_Imprime_Nota->database();
    // Inside a transaction that is already open the work just joins it, and commit or rollback
    // stay with whoever started it.
    const bool propria = !db->InTransaction();
    if (propria)
        db->StartTransaction();
    try {
        const double proxima = layout::PulaSeisZeros(layout::ProximoNumeroFormulario(QStringLiteral("4492"), d("CODIGO_EMPRESA"), true));
        F->numero_nota_inicial = proxima;
        layout::GravaNumeroNota(F, {d("SEQUENCIAL_NOTA_SAIDA"), d("CODIGO_EMPRESA"), d("SEQUENCIAL_PEDIDO"), proxima});
        // Tested again because the transaction may have been ended by the calls above; Commit then
        // has nothing to close.
        if (propria && db->InTransaction())
            db->Commit();
    } catch (...) {
        if (propria && db->InTransaction())
            db->Rollback();
        // Passed on so that the note is not printed: numeraNota is the first step of nota, and no
        // line of this note has gone out yet.
        throw;
    }
}

// Runs on the first page and again on each continuation page as a step of quebra, so it may depend
// only on the note's row and the settled number, not on the item state.
void Lodrinha::cabecalho()
{
    P->Imp(3, 104, QStringLiteral("X"));
    P->Imp(3, 130, numero());
    P->Imp(8, 24, s("DESCRICAO_NATUREZA_OPERACAO").left(25));
    P->Imp(8, 50, s("CODIGO_NATUREZA_OPERACAO"));
    P->Imp(11, 24, s("CODIGO_CLIENTE") + QStringLiteral("- ") + s("RAZAO_SOCIAL_CLIENTE"));
    auto tipo = NovaConsulta(QStringLiteral("select tipo_pessoa from novra_fin.cliente where codigo_cliente = :codigo_cliente"));
    tipo->ParamByName(QStringLiteral("codigo_cliente"))->SetAsFloat(d("CODIGO_CLIENTE"));
    tipo->Open();
    // A customer without a row here counts as not "J".
    const bool juridica = !tipo->IsEmpty() && tipo->FieldByName(QStringLiteral("tipo_pessoa"))->AsString() == QLatin1String("J");
    const QString doc = s("CGC_CLIENTE");
    // Chooses only the format, since sqlNotas has already put the property's CNPJ ahead of the
    // customer's document. Example: a customer of type "F" whose property has a CNPJ gets the CNPJ
    // format on the new form and the CPF one on the old.
    const bool cnpj = juridica || (novo && !s("CNPJ_PR").isEmpty());
    P->Imp(11, 101, layout::DocumentoCnpjCpf(cnpj, doc));
    auto data = [this](const char *c) { return n(c)->IsNull() ? QString() : n(c)->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")); };
    P->Imp(11, 126, data("DATA_EMISSAO"));
    P->Imp(13, 24, s("ENDERECO_CLIENTE"));
    P->Imp(13, 81, s("BAIRRO_CLIENTE"));
    P->Imp(13, 109, s("CEP_CLIENTE"));
    P->Imp(13, 126, data("DATA_SAIDA"));
    P->Imp(15, 24, s("CIDADE_CLIENTE"));
    P->Imp(15, 75, s("FONE_CLIENTE"));
    P->Imp(15, 92, s("UF_CLIENTE"));
    P->Imp(15, 102, s("INSCRICAO_ESTADUAL_CLIENTE"));
    if (!n("DATA_SAIDA")->IsNull()) {
        const QTime hora = n("DATA_SAIDA")->AsDateTime().time();
        // Midnight is taken as a date stored without a time and prints nothing; 14:05:09 prints
        // with one blank in front.
        if (hora != QTime(0, 0))
            P->Imp(15, 126, QLatin1Char(' ') + hora.toString(QStringLiteral("HH:mm:ss")));
    }
}

// Prints one title only, the first by current due date, and only on the first page, as nota calls
// it once and the page steps do not. Titles are found through the order, not the note. The date
// shown may be the original due date, when the collection kind says 'O', while the sorting still
// uses the current one.
void Lodrinha::titulo()
{
    auto t = NovaConsulta(QStringLiteral(
        " SELECT  T.SEQUENCIAL_TITULO_RECEBER,  T.NUMERO_TITULO, decode(E.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_VENCIMENTO, \n"
        "        T.VALOR, R.SEQUENCIAL_NOTA_SAIDA\n"
        "   FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        "   JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
        "   LEFT JOIN NOVRA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
        "  WHERE R.SEQUENCIAL_PEDIDO = :pedido\n"
        "  ORDER BY T.DATA_VENCIMENTO"));
    t->ParamByName(QStringLiteral("pedido"))->SetAsFloat(d("SEQUENCIAL_PEDIDO"));
    t->Open();
    if (t->IsEmpty())
        return;
    const QString antigo = t->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString();
    // The part before the first dash gives way to the note's number: with note 880, "4711-2"
    // becomes "880-2", and "4711", having no dash, becomes "880-4711".
    const int traco = antigo.indexOf(QLatin1Char('-'));
    const QString venc = t->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->IsNull()
                             ? QString()
                             : t->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    P->Imp(16, 45, QStringLiteral("Titulo : ") + QString::number(qint64(F->numero_nota_inicial)) + QLatin1Char('-') + (traco < 0 ? antigo : antigo.mid(traco + 1)) +
                       QStringLiteral("  VENC : ") + venc + QStringLiteral(" Valor : ") + t->FieldByName(QStringLiteral("VALOR"))->AsString());
}

// The next item line. A full page breaks before the line, only when something is still to
// print there, so no row runs into the totals and nothing prints below the item area.
void Lodrinha::proximaLinha()
{
    // Example with 21 products: the 21st call finds usadas at 20 and linha at 38, closes the page
    // with the carried total on row 39 and starts again at 18. The brought-forward line then takes
    // row 19 and the product row 20, leaving 19 lines for items on that page.
    if (usadas >= kLinhasItens) {
        ++linha;
        quebra->quebra(linha, transportado);
        linha = kPrimeiraLinha;
        usadas = 0;
    }
    ++linha;
    ++usadas;
    // True means the brought-forward line has used this row, so the item moves one down and the
    // page counts both. With a zero total nothing is brought forward and the item keeps row 19.
    if (quebra->retoma(linha, transportado)) {
        ++linha;
        ++usadas;
    }
}

// The carried lines at column 32, the brought-forward one only on the next line and over a total;
// the fills of a page that goes on.
layout::LinhasTransporte Lodrinha::transporte()
{
    // The rows filled here are those where fechamento prints totals, carrier and volumes, so that
    // a page that goes on shows marks there instead of blanks. Moving a row in fechamento means
    // moving it here too.
    layout::LinhasTransporte t = layout::TransporteSaida(32, 32, {});
    t.retomada = layout::Retomada::TotalNaoZero;
    t.soNaSeguinte = true;
    layout::Preenche(t, 41, QString(6, QLatin1Char('*')), {24, 52, 72, 94, 115});
    layout::Preenche(t, 43, QString(6, QLatin1Char('*')), {24, 52, 94, 115});
    layout::Mascaras(t, {{46, 24, 16}, {46, 95, 7}, {46, 114, 8}, {48, 24, 16}, {48, 81, 7}, {48, 114, 9}, {50, 30, 3}, {50, 46, 5}, {50, 102, 7}, {50, 119, 7}});
    return t;
}

// The foot of a page that goes on: the volumes' kind and the order over the masks, then the foot
// of every page.
void Lodrinha::continuacao()
{
    P->Imp(50, 64, QStringLiteral("DIVERSAS"));
    P->Imp(50, 83, s("NUMERO_PEDIDO"));
    rodape();
}

// The order reference, the tax post, the representative and the stub's number of every page.
void Lodrinha::rodape()
{
    // "S/N" and "-" stand for no customer order, so the reference is left out for them. Called
    // from continuacao and from fechamento, which keeps it to one foot per page.
    const QString pedido = s("PEDIDO_CLIENTE");
    if (pedido != QLatin1String("S/N") && pedido != QLatin1String("-"))
        P->Imp(51, 55, QStringLiteral("Ref. Pedido Nº ") + pedido);
    P->Imp(53, 78, QStringLiteral("CODIGO DO POSTO FISCAL: ") + sys::setting(QStringLiteral("lodrinha/posto_fiscal")).toString().trimmed());
    P->Imp(59, 78, s("REPRESENTANTE_FANTASIA"));
    P->Imp(64, 124, numero());
}

void Lodrinha::itens()
{
    TQuery *it = F->Q_Item_Nota_Lodrinha;
    it->Close();
    it->ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(d("SEQUENCIAL_NOTA_SAIDA"));
    it->Open();
    auto f = [it](const char *c) { return it->FieldByName(QString::fromLatin1(c)); };
    linha = kPrimeiraLinha;
    usadas = 0;
    transportado = 0;
    // Built anew for each note, so no carried state passes from one note to the next. The first
    // step finishes the full page, the second heads the new one.
    quebra.emplace(P, transporte(), layout::QuebraDeFolha::Passos{[this](int) { continuacao(); }, [this] { cabecalho(); }});
    for (it->First(); !it->Eof(); it->Next()) {
        proximaLinha();
        // Three kinds of row: a product has a nonzero id (a null reads as 0), a row without id or
        // observation is a description with a value, and the rest is text.
        if (f("ID_ITEM_SAIDA_PRODUTO")->AsFloat() != 0) {
            P->Imp(linha, 20, f("CODIGO_GRUPO")->AsString());
            P->Imp(linha, 24, AlinhaDireita(FormatFloat(QStringLiteral("######"), f("CODIGO_PRODUTO")->AsFloat()), 7));
            P->Imp(linha, 33, f("NOME_PRODUTO")->AsString().left(25));
            P->Imp(linha, 60, AlinhaDireita(FormatFloat(QStringLiteral("###"), f("QUANTIDADE")->AsFloat()), 3));
            P->Imp(linha, 65, QStringLiteral("PC"));
            P->Imp(linha, col.cst, f("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
            P->Imp(linha, col.un, f("CODIGO_UNIDADE_MEDIDA")->AsString());
            P->Imp(linha, col.peso, AlinhaDireita(FormatFloat(QStringLiteral("##0.000#"), f("PESO_LIQUIDO")->AsFloat()), 10));
            P->Imp(linha, col.unit, AlinhaDireita(FormatFloat(kMoeda, f("VALOR_UNITARIO")->AsFloat()), 10));
            P->Imp(linha, col.total, AlinhaDireita(FormatFloat(kMoeda, f("VALOR_TOTAL_PRODUTO")->AsFloat()), 11));
            // The mask has no decimals, so the rate prints whole; the new form's width of 3 just
            // holds "18%".
            P->Imp(linha, col.aliq, AlinhaDireita(FormatFloat(QStringLiteral("0%"), f("ALIQUOTA_ICMS")->AsFloat()), col.largAliq));
            if (col.aliqIpi) {
                P->Imp(linha, col.aliqIpi, AlinhaDireita(FormatFloat(QStringLiteral("0%"), f("ALIQUOTA_IPI")->AsFloat()), 3));
                P->Imp(linha, col.valorIpi, AlinhaDireita(FormatFloat(QStringLiteral("###,##0.00"), f("VALOR_IPI")->AsFloat()), 9));
            }
            // Only product rows enter the carried total; the values printed at column 101 below do
            // not.
            transportado += f("VALOR_TOTAL_PRODUTO")->AsFloat();
        } else if (f("OBSERVACAO")->IsNull()) {
            P->Imp(linha, 33, f("NOME_PRODUTO")->AsString().left(35));
            P->Imp(linha, 101, AlinhaDireita(FormatFloat(kMoeda, f("VALOR_TOTAL_PRODUTO")->AsFloat()), 11));
        } else {
            P->Imp(linha, 24, JuntaLinhas(f("OBSERVACAO")->AsString()));
            // The blank line after it, where the page still has one.
            if (usadas < kLinhasItens) {
                ++linha;
                ++usadas;
            }
        }
    }
    if (!n("OBSERVACAO_NOTA")->IsNull()) {
        // Takes an item line like any other, so after 20 full lines the order's observation opens
        // a further page.
        proximaLinha();
        P->Imp(linha, 24, JuntaLinhas(s("OBSERVACAO_NOTA")));
        ++linha;
    }
}

// Runs once, on the note's last page, after itens. Amounts are right-aligned from their left edge:
// column 105 with width 21 ends at column 125.
void Lodrinha::fechamento()
{
    auto valor = [](double v, int largura) { return AlinhaDireita(FormatFloat(kMoeda, v), largura); };
    // Row 39 is free here, because the carried line goes there only on a page that goes on.
    if (!n("OBSERVACOES")->IsNull())
        P->Imp(39, 45, s("OBSERVACOES"));
    P->Imp(41, 24, valor(d("BASE_ICMS"), 15));
    P->Imp(41, 41, valor(d("IMPOSTO_ICMS"), 15));
    P->Imp(41, 72, valor(d("BASE_ICMS_SUBSTITUICAO"), 15));
    P->Imp(41, 94, valor(d("IMPOSTO_ICMS_SUBSTITUICAO"), 15));
    P->Imp(41, 105, valor(d("TOTAL_PRODUTOS"), 21));
    P->Imp(43, 24, valor(d("FRETE"), 15));
    P->Imp(43, 52, QStringLiteral("0,00"));
    P->Imp(43, 94, QStringLiteral("0,00"));
    P->Imp(43, 105, valor(d("VALOR_TOTAL"), 21));
    // Transport "PR" prints the own-load text and leaves the freight type out.
    const bool propria = s("TIPO_TRANSPORTE") == QLatin1String("PR");
    if (propria)
        P->Imp(44, 65, QStringLiteral("CARGA PROPRIA"));
    P->Imp(46, 24, s("RAZAO_SOCIAL_TRANSPORTADORA"));
    if (!propria)
        P->Imp(46, 91, s("TIPO_FRETE"));
    P->Imp(46, 95, s("PLACA_VEICULO"));
    P->Imp(46, 109, s("UF_TRANSPORTADORA"));
    P->Imp(46, 114, s("CGC_TRANSPORTADORA"));
    P->Imp(48, 24, s("ENDERECO_TRANSPORTADORA"));
    P->Imp(48, 81, s("CIDADE_TRANSPORTADORA"));
    P->Imp(48, 114, s("INSCRICAO_ESTADUAL_TRANSP"));
    P->Imp(50, 30, s("QUANTIDADE_VOLUMES"));
    P->Imp(50, 46, s("ESPECIE_VOLUMES"));
    P->Imp(50, 64, QStringLiteral("DIVERSAS"));
    P->Imp(50, 83, s("NUMERO_PEDIDO"));
    P->Imp(50, 102, AlinhaDireita(FormatFloat(QStringLiteral("#,##0.000"), d("PESO_BRUTO")), 9));
    P->Imp(50, 119, AlinhaDireita(FormatFloat(QStringLiteral("#,##0.000"), d("PESO_LIQUIDO")), 9));
    if (!n("VALOR_ICMS_FRETE")->IsNull() && d("VALOR_ICMS_FRETE") != 0) {
        P->Imp(58, 24, QStringLiteral("ICMS do Frete R$ ") + FormatFloat(kMoeda, d("VALOR_ICMS_FRETE")) + QStringLiteral(" , a ser recolhido em conta"));
        P->Imp(59, 24, QStringLiteral(" grafica."));
    }
    rodape();
}

// The order matters: the number before whatever prints it, and itens before fechamento, because
// the item breaks decide which page is the last and the totals belong there.
void Lodrinha::nota()
{
    numeraNota();
    cabecalho();
    titulo();
    itens();
    fechamento();
}

}  // namespace

void ImpressaoNotaSaidaLodrinha(TF_Nota_Faturada **F) { Lodrinha(*F, false).executa(); }
void ImpressaoNotaSaidaLodrinhaNovo(TF_Nota_Faturada **F) { Lodrinha(*F, true).executa(); }

// The argument is the address of a form pointer, not the form itself; it is dereferenced at once,
// so neither level may be null.
NOVRA_EXPORT void ex_impressao_nota_saida_lodrinha(void *F) { ImpressaoNotaSaidaLodrinha(static_cast<TF_Nota_Faturada **>(F)); }
NOVRA_EXPORT void ex_ImpressaoNotaSaidaLodrinhaNovo(void *F) { ImpressaoNotaSaidaLodrinhaNovo(static_cast<TF_Nota_Faturada **>(F)); }
