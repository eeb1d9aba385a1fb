#include "layouts/U_ImpressaoNotaSaidaPalmegrin.h"

#include "billing/U_nota_faturada.h"
#include "db/Database.h"
#include "framework/UnidadeTrabalho.h"
#include "layouts/NotaSaidaTexto.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Forms.h"

#include <QTime>
#include <vector>

namespace {

const QString kMoeda = QStringLiteral("###,###,##0.00");
const int kLinhaItens = 20;   // the line above the first row of every page
const int kCapacidade = 18;   // rows of a page, one fewer once a total was brought forward
// The rate ends at column 136, the widest field: the printer cuts text at the page edge.
const int kColunas = 136;

// The form's own note list, with a load-list item of goods or export; the customer as registered.
QString sqlNotas(const QString &base, const QString &binds)
{
    return QStringLiteral(
               "SELECT /*PRG#4492*/ N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.SEQUENCIAL_PEDIDO, N.CODIGO_EMPRESA, N.SITUACAO,\n"
               "       N.DATA_SAIDA, N.DATA_EMISSAO, N.TOTAL_PRODUTOS, N.VALOR_TOTAL, N.FRETE, N.QUANTIDADE_VOLUMES, N.ESPECIE_VOLUMES,\n"
               "       N.TIPO_FRETE, N.PESO_BRUTO, N.PESO_LIQUIDO, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
               "       C.ENDERECO || ' ' || C.NUMERO ENDERECO_CLIENTE, C.BAIRRO BAIRRO_CLIENTE, NOVRA.SO_NUMERO(C.CGC) CGC_CLIENTE,\n"
               "       C.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_CLIENTE, C.CIDADE CIDADE_CLIENTE, C.CEP CEP_CLIENTE, C.TIPO_PESSOA,\n"
               "       C.UF UF_CLIENTE, NS.SEQUENCIAL_TRANSPORTADORA, N.RAZAO_SOCIAL_TRANSPORTADORA, N.ENDERECO_TRANSPORTADORA,\n"
               "       N.CIDADE_TRANSPORTADORA, N.UF_TRANSPORTADORA, NOVRA.SO_NUMERO(N.CGC_TRANSPORTADORA) CGC_TRANSPORTADORA,\n"
               "       N.INSCRICAO_ESTADUAL_TRANSP, P.OBSERVACAO_NOTA, N.PLACA_VEICULO, N.CODIGO_NATUREZA_OPERACAO,\n"
               "       N.DESCRICAO_NATUREZA_OPERACAO, N.BASE_ICMS, N.IMPOSTO_ICMS, N.VALOR_TOTAL_IPI\n"
               "  FROM (%1\n"
               "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (%2)) N\n"
               "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
               "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
               "  LEFT JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
               // Once per note, however many such items its load list holds.
               " WHERE EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_ROMANEIO I WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
               "                  AND I.TIPO_ITEM IN ('GE','EX'))\n"
               " ORDER BY N.NOTA_SAIDA")
        .arg(base.trimmed(), binds);
}

class Palmegrin {
public:
    explicit Palmegrin(TF_Nota_Faturada *f) : F(f), P(f->RDprint2) {}
    void executa();

private:
    TF_Nota_Faturada *F;
    TRDprint *P;
    QString numero;           // the printed form number
    QString documento;        // the customer's
    int linha = 0;
    int naPagina = 0;         // rows counted on the current page
    bool pendente = false;    // a carried total waits for the next row
    bool trazido = false;     // a total was brought forward in this note
    double total = 0;

    TField *n(const char *c) const { return F->Q_Imprime_Nota->FieldByName(QString::fromLatin1(c)); }
    QString s(const char *c) const { return n(c)->AsString(); }
    double d(const char *c) const { return n(c)->AsFloat(); }

    void nota(double formulario);
    void cabecalho();
    void titulos();
    void itens();
    void linhaProduto(TQuery *it);
    void mudaPagina();
    void totais();
};

QString data(TField *f) { return f->IsNull() ? QString() : f->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")); }

void Palmegrin::executa()
{
    const QString base = F->sql_impressao;
    std::vector<double> impressas;
    layout::TrabalhoDaLista t;
    t.colunas = kColunas;
    t.fonte = TFonteTamanho::S17cpp;
    t.numeroProprio = [this] { return d("NOTA_SAIDA"); };
    t.nota = [this, &impressas](double formulario) {
        nota(formulario);
        impressas.push_back(d("SEQUENCIAL_NOTA_SAIDA"));
    };
    // Printed: the notes marked only once the document was handed over, all or none.
    t.entregue = [this, &impressas] {
        UnidadeTrabalho trabalho(F->Q_Imprime_Nota->database(), QStringLiteral("IMPRESSAO_PALMEGRIN"));
        for (double chave : impressas) {
            auto w = NovaConsulta(F->controla_formulario == 0
                                      ? QStringLiteral("UPDATE /*PRG#4492*/ NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = :1")
                                      : QStringLiteral("UPDATE /*PRG#4492*/ NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = 'U' WHERE SEQUENCIAL_NOTA_SAIDA = :1"));
            w->ParamByName(QStringLiteral("1"))->SetAsFloat(chave);
            w->ExecSQL();
        }
        trabalho.confirma();
    };
    layout::ImprimeListaComSetup(F, P, [&base](const QString &binds) { return sqlNotas(base, binds); }, t);
}

void Palmegrin::nota(double formulario)
{
    numero = QString::number(qint64(formulario));
    if (numero.size() > 6)
        numero = numero.right(6);
    documento = layout::DocumentoCnpjCpf(s("TIPO_PESSOA") == QLatin1String("J"), s("CGC_CLIENTE"));
    cabecalho();
    titulos();
    itens();
    totais();
}

void Palmegrin::cabecalho()
{
    P->Imp(2, 90, QStringLiteral("XX"));
    P->Imp(3, 124, numero);
    P->Imp(7, 2, s("DESCRICAO_NATUREZA_OPERACAO"));
    P->Imp(7, 47, s("CODIGO_NATUREZA_OPERACAO"));
    P->Imp(10, 2, s("RAZAO_SOCIAL_CLIENTE"));
    P->Imp(10, 90, documento);
    P->Imp(10, 125, data(n("DATA_EMISSAO")));
    P->Imp(12, 2, s("ENDERECO_CLIENTE"));
    P->Imp(12, 65, s("BAIRRO_CLIENTE"));
    P->Imp(12, 104, s("CEP_CLIENTE"));
    P->Imp(12, 125, data(n("DATA_SAIDA")));
    P->Imp(14, 2, s("CIDADE_CLIENTE"));
    P->Imp(14, 84, s("UF_CLIENTE"));
    P->Imp(14, 90, s("INSCRICAO_ESTADUAL_CLIENTE"));
    P->Imp(14, 126, QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

// Two bills a line from line 17, every bill of the note.
void Palmegrin::titulos()
{
    TQuery *t = F->Q_TituloNota;
    t->Close();
    t->ParamByName(QStringLiteral("Sequencial_Nota_Saida"))->SetAsFloat(d("SEQUENCIAL_NOTA_SAIDA"));
    t->Open();
    int i = 0;
    for (t->First(); !t->Eof(); t->Next(), ++i) {
        const int l = 17 + i / 2;
        const int c = i % 2 == 0 ? 0 : 64;
        P->Imp(l, 2 + c, t->FieldByName(QStringLiteral("numero_titulo"))->AsString());
        P->Imp(l, 24 + c, t->FieldByName(QStringLiteral("vencimento"))->AsString());
        P->Imp(l, 44 + c, AlinhaDireita(FormatFloat(kMoeda, t->FieldByName(QStringLiteral("valor_parcela"))->AsFloat()), 21));
    }
    t->Close();
}

void Palmegrin::itens()
{
    TQuery *it = F->Q_Item_Pedido;
    it->Close();
    it->ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(d("SEQUENCIAL_NOTA_SAIDA"));
    it->Open();
    const int linhas = it->RecordCount();
    linha = kLinhaItens;
    naPagina = 0;
    pendente = trazido = false;
    total = 0;
    for (it->First(); !it->Eof(); it->Next()) {
        ++linha;
        if (pendente && total > 0) {
            P->Imp(linha, 10, QStringLiteral("DE TRANSPORTE .....  ") + FormatFloat(kMoeda, total));
            pendente = false;
            trazido = true;
            ++linha;
        }
        const int capacidade = kCapacidade - (trazido ? 1 : 0);
        ++naPagina;
        if (it->FieldByName(QStringLiteral("Id_Item_Saida_Produto"))->AsFloat() != 0) {
            linhaProduto(it);
        } else if (!it->FieldByName(QStringLiteral("Observacao"))->IsNull()) {
            P->Imp(linha, 15, JuntaLinhas(it->FieldByName(QStringLiteral("Observacao"))->AsString()));
            // The line after it, where the page still has one.
            if (naPagina < capacidade) {
                ++linha;
                ++naPagina;
            }
        }
        // A full page turns, with the total carried, once the note has more rows than one page.
        if (naPagina >= capacidade && linhas > kCapacidade - 1)
            mudaPagina();
    }
}

void Palmegrin::linhaProduto(TQuery *it)
{
    auto f = [it](const char *c) { return it->FieldByName(QString::fromLatin1(c)); };
    P->Imp(linha, 1, AlinhaDireita(f("CODIGO_PRODUTO")->AsString(), 8));
    P->Imp(linha, 10, f("NOME_PRODUTO")->AsString().left(50));
    P->Imp(linha, 62, f("classificacao_fiscal")->AsString());
    P->Imp(linha, 67, f("codigo_situacao_tributaria")->AsString());
    P->Imp(linha, 74, f("codigo_unidade_medida")->AsString());
    P->Imp(linha, 84, AlinhaDireita(FormatFloat(QStringLiteral(",0.00"), f("QUANTIDADE")->AsFloat()), 6));
    P->Imp(linha, 95, AlinhaDireita(FormatFloat(QStringLiteral("#,##0.00####"), f("VALOR_UNITARIO")->AsFloat()), 12));
    P->Imp(linha, 119, AlinhaDireita(FormatFloat(QStringLiteral("##,###,##0.00#"), f("VALOR_TOTAL_PRODUTO")->AsFloat()), 14));
    // The rate's blanks would cover the total's last digit, which ends on the rate's first column.
    layout::ImpAlinhadoDireita(P, linha, 132, layout::TextoAliquota(f("ALIQUOTA_ICMS")), 5);
    total += f("VALOR_TOTAL_PRODUTO")->AsFloat();
}

// The carried total under the page's last row, the totals area masked, the next page's header.
void Palmegrin::mudaPagina()
{
    pendente = true;
    ++linha;
    P->Imp(linha, 28, QStringLiteral("A TRANSPORTAR....    ") + FormatFloat(QStringLiteral("##,###,##0.00"), total));
    const QString seis(6, QLatin1Char('*'));
    for (int l : {42, 44})
        for (int c : {14, 40, 63, 93, 123})
            P->Imp(l, c, seis);
    const struct {
        int linha, coluna, largura;
    } mascara[] = {{47, 6, 16}, {47, 82, 3}, {47, 87, 8}, {47, 102, 3}, {47, 114, 8}, {49, 6, 16}, {49, 65, 16},
                   {49, 102, 3}, {49, 114, 9}, {51, 6, 3}, {51, 28, 5}, {51, 103, 7}, {51, 127, 7}};
    for (const auto &m : mascara)
        P->Imp(m.linha, m.coluna, QString(m.largura, QLatin1Char('*')));
    P->Imp(63, 124, numero);
    P->Novapagina();
    cabecalho();
    linha = kLinhaItens;
    naPagina = 0;
}

void Palmegrin::totais()
{
    auto valor = [](double v, int largura) { return AlinhaDireita(FormatFloat(kMoeda, v), largura); };
    P->Imp(42, 10, valor(d("BASE_ICMS"), 15));
    P->Imp(42, 35, valor(d("IMPOSTO_ICMS"), 15));
    P->Imp(42, 72, QStringLiteral("0,00"));
    P->Imp(42, 99, QStringLiteral("0,00"));
    P->Imp(42, 114, valor(d("TOTAL_PRODUTOS"), 21));
    P->Imp(44, 10, valor(d("FRETE"), 15));
    P->Imp(44, 72, QStringLiteral("0,00"));
    P->Imp(44, 91, valor(d("VALOR_TOTAL_IPI"), 12));
    P->Imp(44, 114, valor(d("VALOR_TOTAL"), 21));
    P->Imp(47, 2, s("RAZAO_SOCIAL_TRANSPORTADORA"));
    P->Imp(47, 81, s("TIPO_FRETE"));
    P->Imp(47, 85, s("PLACA_VEICULO"));
    P->Imp(47, 107, layout::DocumentoEntidadeTransportadora(QStringLiteral("4492"), n("SEQUENCIAL_TRANSPORTADORA"), s("CGC_TRANSPORTADORA")));
    P->Imp(49, 2, s("ENDERECO_TRANSPORTADORA"));
    P->Imp(49, 64, s("CIDADE_TRANSPORTADORA"));
    P->Imp(49, 101, s("UF_TRANSPORTADORA"));
    P->Imp(49, 107, s("INSCRICAO_ESTADUAL_TRANSP"));
    P->Imp(51, 4, s("QUANTIDADE_VOLUMES"));
    P->Imp(51, 21, s("ESPECIE_VOLUMES"));
    P->Imp(51, 103, AlinhaDireita(FormatFloat(QStringLiteral("#,##0.000"), d("PESO_BRUTO")), 9));
    P->Imp(51, 126, AlinhaDireita(FormatFloat(QStringLiteral("#,##0.000"), d("PESO_LIQUIDO")), 9));
    P->Imp(54, 10, JuntaLinhas(s("OBSERVACAO_NOTA")));
    P->Imp(63, 124, numero);
}

}  // namespace

void ImpressaoNotaSaidaPalmegrin(TF_Nota_Faturada **F) { Palmegrin(*F).executa(); }

NOVRA_EXPORT void ex_impressao_nota_saida_palmegrin(void *F) { ImpressaoNotaSaidaPalmegrin(static_cast<TF_Nota_Faturada **>(F)); }
