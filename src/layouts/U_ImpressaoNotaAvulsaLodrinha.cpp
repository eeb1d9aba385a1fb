/*
 * One function describes two forms: novo chooses the tag and the ListaLodrinha setting, and all
 * positions are common to both. Each print function builds its variant and passes it to
 * ImprimeNotasAvulsas with the owner and the printer. The form also holds the rules for numbering
 * and for the unit of work of each note, so a change here can affect more than the look of the
 * page.
 */
#include "layouts/U_ImpressaoNotaAvulsaLodrinha.h"

namespace layout {

FormularioAvulso FormularioLodrinha(bool novo)
{
    FormularioAvulso f;
    f.tag = novo ? QStringLiteral("LODRINHANOVO") : QStringLiteral("LODRINHA");
    f.lodrinha = ListaLodrinha{novo};
    // The maps reach column 137: a page of 80 would cut them.
    f.linhas = 68;
    f.colunas = 137;
    f.lpp = TLpp::Oito;
    f.pitch = TFonteTamanho::S17cpp;
    f.confirmacao = Confirmacao::Nenhuma;
    f.trabalhoPorNota = true;
    f.numeroNota = NumeroNota::Alocado;
    f.pulaMilhao = true;
    f.gravaSemNumeracao = false;
    f.recusaNumeroZero = true;
    f.impressaoNumero = ImpressaoNumero::Decimal;
    f.textoMarca = QStringLiteral("X");
    f.numero = {3, 130};
    f.marca = {3, 104};
    f.natureza = {8, 24};
    // Cut to 25 characters from column 24, the text ends at 48 and leaves column 49 blank before
    // the operation.
    f.corteNatureza = 25;
    f.operacao = {8, 50};
    f.operacaoComPonto = false;
    f.estrangeiroIsento = false;
    f.documentoSemMascara = true;
    f.nome = {11, 24};
    f.documento = {11, 101};
    f.emissao = {11, 126};
    f.endereco = {13, 24};
    f.bairro = {13, 81};
    f.cep = {13, 109};
    f.cepHifenContinuacao = true;
    f.saida = {13, 126};
    f.cidade = {15, 24};
    f.fone = {15, 75};
    f.uf = {15, 92};
    f.inscricao = {15, 102};
    f.horaSaida = {15, 126};
    f.horaDaSaida = true;
    f.tituloUnico = {16, 45};

    f.itens = Itens::Lista;
    f.linhaItens = 19;
    f.capacidade = 14;
    // "A TRANSPORTAR" one line below the line after the body; "DE TRANSPORTE" on line 18.
    f.linhaContinuacaoLista = 17;
    f.saltoTransportar = 2;
    f.colTransportar = 32;
    f.colDeTransporte = 32;
    f.observacoesFixas = {35, 33};
    // From column 33 a piece of 80 ends at 112, within the 137 columns of the page.
    f.pedacoObservacoesFixas = 80;

    const Pos totais[NTotais] = {{41, 24}, {41, 41}, {41, 72}, {41, 102}, {41, 105}, {43, 24}, {43, 52}, {}, {43, 94}, {43, 105}};
    const int larguras[NTotais] = {15, 15, 15, 15, 21, 15, 0, 0, 12, 21};
    // The two tables run side by side, so an entry moved in one has to move in the other. For i =
    // 0 the place is {41, 24} and the width 15, columns 24 to 38, before the next total at 41.
    // Entry 7 has neither place nor width.
    for (int i = 0; i < NTotais; ++i) {
        f.totais[i] = totais[i];
        f.larguraTotais[i] = larguras[i];
    }
    f.substituicao = true;
    f.campoValorSt = QStringLiteral("IMPOSTO_ICMS_SUBSTITUICAO");
    f.campoIpi = QStringLiteral("VALOR_IPI");
    f.freteSoFob = false;
    const Pos transporte[NTransporte] = {{46, 24}, {46, 91}, {46, 95}, {46, 114}, {48, 24}, {48, 81}, {46, 109}, {48, 114}, {50, 30}, {50, 46}, {50, 102}, {50, 119}};
    for (int i = 0; i < NTransporte; ++i)
        f.transporte[i] = transporte[i];
    // The format's nine characters are the whole width: 9,999.999 fills it.
    f.formatoPeso = QStringLiteral("#,##0.000");
    f.larguraPeso = 9;
    f.textosFixos = {{50, 64, QStringLiteral("DIVERSAS")}};
    f.postoFiscal = {53, 78};
    f.numeroRodape = {64, 124};

    // What a page that continues puts over the last page's fields.
    auto run = [&f](int linha, int coluna, int vezes) { f.mascarasLista.push_back({linha, coluna, vezes, false}); };
    for (int c : {24, 52, 72, 94, 115})
        run(41, c, 6);
    for (int c : {24, 52, 94, 115})
        run(43, c, 6);
    run(46, 24, 16);
    run(46, 95, 3);
    run(46, 114, 8);
    run(48, 24, 16);
    run(48, 81, 7);
    run(48, 114, 9);
    run(50, 30, 3);
    run(50, 46, 5);
    for (int c : {83, 102, 119})
        run(50, c, 7);
    // The same word in the same place as textosFixos, so a page that continues shows it as well,
    // not a mask.
    f.textosMascaras = {{50, 64, QStringLiteral("DIVERSAS")}};
    return f;
}

}  // namespace layout

void ImpressaoNotaAvulsaLodrinha(QObject *dono, TRDprint *impressora) { layout::ImprimeNotasAvulsas(dono, impressora, layout::FormularioLodrinha(false)); }
void ImpressaoNotaAvulsaLodrinhaNovo(QObject *dono, TRDprint *impressora)
{
    layout::ImprimeNotasAvulsas(dono, impressora, layout::FormularioLodrinha(true));
}

// Each exported name has to match its declaration in the header, including the two different
// spellings.
NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_avulsa_lodrinha, ImpressaoNotaAvulsaLodrinha)
NOVRA_LEIAUTE_EXPORTADO(ex_ImpressaoNotaAvulsaLodrinhaNovo, ImpressaoNotaAvulsaLodrinhaNovo)
